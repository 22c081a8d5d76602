#pragma once
// The library's process-wide context. One is made per process, initialised once with Init(0, nullptr)
// and passed to every Init of scenes, screens, cameras and objects. It holds no drawing state: screens
// keep their own caches, so several grid views may share one control.

namespace Zenfold {

class VxControl {
public:
    VxControl() = default;
    VxControl(const VxControl&) = delete;
    VxControl& operator=(const VxControl&) = delete;
    ~VxControl() = default;

    // Both arguments are reserved (pass 0 and nullptr). Calling it again does nothing.
    void Init(int flags, void* reserved);
    bool IsInitialized() const { return m_initialized; }

private:
    bool m_initialized = false;
};

}  // namespace Zenfold
