#pragma once
// Root of everything that can be the sender of an event.
namespace Toolkit {

class Object {
public:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
    virtual ~Object() = default;
};

}  // namespace Toolkit
