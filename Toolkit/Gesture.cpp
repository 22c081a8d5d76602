/*
 * Implements the gesture functions of Gesture.h on top of Internal::GestureTables, which holds
 * window configurations and open gesture-information handles. Every failure stores its code in a
 * per-thread slot that GetLastError returns, and the rotation helpers convert between radians and
 * GID_ROTATE's 16-bit argument.
 */
#include "Toolkit/Gesture.h"

#include <algorithm>
#include <cmath>

#include "Toolkit/Internal/GestureTables.h"

namespace Toolkit {

namespace {

// One slot per thread, so a failing call on one thread never changes what another thread's
// GetLastError returns.
thread_local std::uint32_t t_lastError = ERROR_SUCCESS;

bool Fail(std::uint32_t code) {
    t_lastError = code;
    return false;
}

// The published encoding uses these two constants, not full-precision π.
constexpr double kTwoPi = 2.0 * 3.14159265;
constexpr double kFourPi = 4.0 * 3.14159265;

}  // namespace

bool SetGestureConfig(WindowHandle hWnd, std::uint32_t dwReserved, std::uint32_t cIDs, const GESTURECONFIG* pGestureConfig,
                      std::uint32_t cbSize) {
    if (!Control::FromHandle(hWnd)) return Fail(ERROR_INVALID_WINDOW_HANDLE);
    if (dwReserved != 0 || cIDs == 0 || !pGestureConfig || cbSize != sizeof(GESTURECONFIG)) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    for (std::uint32_t i = 0; i < cIDs; ++i) {
        const std::uint32_t id = pGestureConfig[i].dwID;
        // dwID 0 is accepted as the all-gestures entry; any other ID outside
        // GID_ZOOM..GID_PRESSANDTAP rejects the whole call before anything is configured.
        if (id != 0 && (id < GID_ZOOM || id > GID_PRESSANDTAP)) return Fail(ERROR_INVALID_PARAMETER);
    }
    Internal::GestureTables::Configure(hWnd, pGestureConfig, cIDs);
    return true;
}

bool GetGestureInfo(HGESTUREINFO hGestureInfo, GESTUREINFO* pGestureInfo) {
    GESTUREINFO info{};
    // The handle is checked before the caller's record, so an unknown handle reports
    // ERROR_INVALID_HANDLE even when pGestureInfo is also null.
    if (!Internal::GestureTables::Read(hGestureInfo, info)) return Fail(ERROR_INVALID_HANDLE);
    if (!pGestureInfo || pGestureInfo->cbSize != sizeof(GESTUREINFO)) return Fail(ERROR_INVALID_PARAMETER);
    *pGestureInfo = info;
    pGestureInfo->cbSize = sizeof(GESTUREINFO);
    return true;
}

bool CloseGestureInfoHandle(HGESTUREINFO hGestureInfo) {
    if (!Internal::GestureTables::Close(hGestureInfo)) return Fail(ERROR_INVALID_HANDLE);
    return true;
}

std::uint32_t GetLastError() { return t_lastError; }

void SetLastError(std::uint32_t code) { t_lastError = code; }

std::uint64_t RotateAngleToArgument(double radians) {
    if (std::isnan(radians)) radians = 0.0;
    // Worked: 0 rad gives (2π/4π)·65535 = 32767.5, rounded to 32768; 2π gives 65535, -2π gives 0,
    // and anything beyond, infinities included, is clamped.
    const double v = std::round((radians + kTwoPi) / kFourPi * 65535.0);
    return std::uint64_t(std::clamp(v, 0.0, 65535.0));
}

double RotateAngleFromArgument(std::uint64_t argument) { return double(argument) / 65535.0 * kFourPi - kTwoPi; }

}  // namespace Toolkit
