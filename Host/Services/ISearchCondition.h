#pragma once
// A service's search condition (what narrows its objects) as the narrowing dialog drives it.
namespace Host {

class ISearchCondition {
public:
    virtual ~ISearchCondition() = default;
    // Whether the narrowing is on.
    virtual bool Active() const = 0;
    virtual void SetActive(bool value) = 0;
    // Reads the stored condition, stores it, resets it to the default.
    virtual void Load() = 0;
    virtual void Save() = 0;
    virtual void LoadDefault() = 0;
};

}  // namespace Host
