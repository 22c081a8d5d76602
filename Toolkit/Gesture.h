#pragma once
// Touch gestures, in the shape of the classic desktop gesture API: a window asks for gestures with
// SetGestureConfig, receives WM_GESTURE (Message.h) with LParam = a gesture-information handle, reads
// the details with GetGestureInfo and closes the handle with CloseGestureInfoHandle. Failing calls
// return false and leave an error code for GetLastError (per thread).
//
// Where gestures come from (GestureDelivery, fed by the toolkit's input): two fingers on a touch
// screen, or a touchpad pinch or turn. A window receives them only after it registered with
// SetGestureConfig (possibly while answering WM_GESTURENOTIFY, which comes first at the start of
// every gesture); a control that did not register passes them to the nearest registered parent.
//
// Each gesture runs GID_BEGIN, then GID_ZOOM / GID_ROTATE messages (the first of each kind flagged
// GF_BEGIN, the last GF_END), then GID_END. Arguments:
//   GID_ZOOM    the distance between the two contacts in pixels (a touchpad, which has no contacts,
//               starts at GestureDelivery's nominal distance and scales it by the pinch);
//   GID_ROTATE  the angle turned since the gesture started, encoded by RotateAngleToArgument
//               (positive: counter-clockwise on the screen);
//   location    the screen point between the contacts (a touchpad: the pointer).
#include <cstddef>
#include <cstdint>

#include "Toolkit/Control.h"

namespace Toolkit {

// An open gesture-information handle (0 is never one).
using HGESTUREINFO = std::intptr_t;

struct POINTS {
    std::int16_t x;
    std::int16_t y;
};

struct GESTURECONFIG {
    std::uint32_t dwID;
    std::uint32_t dwWant;
    std::uint32_t dwBlock;
};

struct GESTUREINFO {
    std::uint32_t cbSize;
    std::uint32_t dwFlags;
    std::uint32_t dwID;
    WindowHandle hwndTarget;
    POINTS ptsLocation;
    std::uint32_t dwInstanceID;
    std::uint32_t dwSequenceID;
    std::uint64_t ullArguments;
    std::uint32_t cbExtraArgs;
};

// WM_GESTURENOTIFY's LParam points to one of these.
struct GESTURENOTIFYSTRUCT {
    std::uint32_t cbSize;
    std::uint32_t dwFlags;
    WindowHandle hwndTarget;
    POINTS ptsLocation;
    std::uint32_t dwInstanceID;
};

// The records are exchanged by address with code written against the platform's layouts.
static_assert(sizeof(POINTS) == 4 && offsetof(POINTS, y) == 2);
static_assert(sizeof(GESTURECONFIG) == 12 && offsetof(GESTURECONFIG, dwBlock) == 8);
static_assert(offsetof(GESTUREINFO, dwID) == 8);
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(offsetof(GESTUREINFO, hwndTarget) == 12 && offsetof(GESTUREINFO, ptsLocation) == 16);
static_assert(offsetof(GESTUREINFO, dwSequenceID) == 24 && offsetof(GESTUREINFO, ullArguments) == 32);
static_assert(offsetof(GESTUREINFO, cbExtraArgs) == 40 && sizeof(GESTUREINFO) == 48);
static_assert(sizeof(GESTURENOTIFYSTRUCT) == 20);
#else
static_assert(offsetof(GESTUREINFO, hwndTarget) == 16 && offsetof(GESTUREINFO, ptsLocation) == 24);
static_assert(offsetof(GESTUREINFO, dwSequenceID) == 32 && offsetof(GESTUREINFO, ullArguments) == 40);
static_assert(offsetof(GESTUREINFO, cbExtraArgs) == 48 && sizeof(GESTUREINFO) == 56);
static_assert(offsetof(GESTURENOTIFYSTRUCT, ptsLocation) == 16 && sizeof(GESTURENOTIFYSTRUCT) == 24);
#endif

constexpr std::uint32_t GID_BEGIN = 1;
constexpr std::uint32_t GID_END = 2;
constexpr std::uint32_t GID_ZOOM = 3;
constexpr std::uint32_t GID_PAN = 4;
constexpr std::uint32_t GID_ROTATE = 5;
constexpr std::uint32_t GID_TWOFINGERTAP = 6;
constexpr std::uint32_t GID_PRESSANDTAP = 7;
constexpr std::uint32_t GID_ROLLOVER = GID_PRESSANDTAP;

constexpr std::uint32_t GC_ALLGESTURES = 0x1;
constexpr std::uint32_t GC_ZOOM = 0x1;
constexpr std::uint32_t GC_PAN = 0x1;
constexpr std::uint32_t GC_ROTATE = 0x1;
constexpr std::uint32_t GC_TWOFINGERTAP = 0x1;
constexpr std::uint32_t GC_PRESSANDTAP = 0x1;
constexpr std::uint32_t GC_ROLLOVER = GC_PRESSANDTAP;

constexpr std::uint32_t GF_BEGIN = 0x1;
constexpr std::uint32_t GF_INERTIA = 0x2;
constexpr std::uint32_t GF_END = 0x4;

constexpr std::uint32_t ERROR_SUCCESS = 0;
constexpr std::uint32_t ERROR_INVALID_HANDLE = 6;
constexpr std::uint32_t ERROR_INVALID_PARAMETER = 87;
constexpr std::uint32_t ERROR_INVALID_WINDOW_HANDLE = 1400;

// Replaces the configuration of the listed gestures for the window (unlisted ones keep theirs).
// dwID 0 with GC_ALLGESTURES configures every gesture at once. Fails with ERROR_INVALID_WINDOW_HANDLE
// for a handle that names no live control, ERROR_INVALID_PARAMETER for dwReserved != 0, no entries,
// null entries, cbSize other than sizeof(GESTURECONFIG) or an unknown dwID.
bool SetGestureConfig(WindowHandle hWnd, std::uint32_t dwReserved, std::uint32_t cIDs, const GESTURECONFIG* pGestureConfig,
                      std::uint32_t cbSize);
// Copies the details of an open handle. ERROR_INVALID_HANDLE for an unknown or closed handle,
// ERROR_INVALID_PARAMETER for null or a cbSize other than sizeof(GESTUREINFO).
bool GetGestureInfo(HGESTUREINFO hGestureInfo, GESTUREINFO* pGestureInfo);
// ERROR_INVALID_HANDLE for an unknown or already closed handle.
bool CloseGestureInfoHandle(HGESTUREINFO hGestureInfo);

// The error code the calling thread's last failing call left (successful calls leave it alone).
std::uint32_t GetLastError();
void SetLastError(std::uint32_t code);

// The published angle encoding of GID_ROTATE's argument: -2π..2π onto 0..65535 (clamped).
std::uint64_t RotateAngleToArgument(double radians);
double RotateAngleFromArgument(std::uint64_t argument);

}  // namespace Toolkit
