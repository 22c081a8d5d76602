#pragma once
// The window-message hook of controls and forms.
//
// The toolkit runs on Qt, so there is no platform message queue; instead it synthesises the few
// messages that derived windows hook, and hands each to the virtual Control::WndProc before (or, for
// notifications, after) doing the work itself:
//
//   WM_MOVE        notification after the control moved; LParam = MakeLParam(x, y) of the new location.
//   WM_SIZE        notification after the size changed; WParam = SIZE_RESTORED / SIZE_MINIMIZED /
//                  SIZE_MAXIMIZED (forms), LParam = MakeLParam(client width, client height).
//   WM_ACTIVATE    (forms) WParam = WA_ACTIVE or WA_INACTIVE. The base WndProc raises Activated /
//                  Deactivate, so an override that does not call the base suppresses them.
//   WM_CLOSE       (forms) sent by Close() and by the window manager's close request. The base WndProc
//                  runs the closing sequence; an override that swallows it keeps the window open.
//   WM_SYSCOMMAND  (forms) WParam = SC_MINIMIZE / SC_MAXIMIZE / SC_RESTORE when the window manager (the
//                  user) changed the window state. The base WndProc accepts the change; if an override
//                  does not call the base, the previous state is restored.
//   WM_NCHITTEST   (forms) on a left-button press on the form's own client area (not over a child),
//                  LParam = MakeLParam(screen x, screen y). The base sets Result = HTCLIENT. An override
//                  that answers HTCAPTION starts a window move; HTLEFT..HTBOTTOMRIGHT start a resize
//                  from that edge; HTTRANSPARENT drops the press.
//   WM_GESTURE     a touch or touchpad gesture step, to windows that registered for gestures
//                  (Gesture.h); LParam = a gesture-information handle for GetGestureInfo.
//   WM_GESTURENOTIFY at the start of every gesture, before its first WM_GESTURE; a window may call
//                  SetGestureConfig in its answer.
// Any message can also be delivered through Control::SendMessage, which calls WndProc and returns
// Result. Unknown messages reach the base WndProc, which sets Result = 0.
#include <cstdint>

namespace Toolkit {

struct Message {
    int Msg = 0;
    std::intptr_t WParam = 0;
    std::intptr_t LParam = 0;
    std::intptr_t Result = 0;
};

constexpr std::intptr_t MakeLParam(int low, int high) {
    return std::intptr_t((std::uint32_t(std::uint16_t(low))) | (std::uint32_t(std::uint16_t(high)) << 16));
}
constexpr int LowWord(std::intptr_t v) { return std::int16_t(std::uint16_t(std::uintptr_t(v) & 0xFFFF)); }
constexpr int HighWord(std::intptr_t v) { return std::int16_t(std::uint16_t((std::uintptr_t(v) >> 16) & 0xFFFF)); }

constexpr int WM_MOVE = 0x0003;
constexpr int WM_SIZE = 0x0005;
constexpr int WM_ACTIVATE = 0x0006;
constexpr int WM_CLOSE = 0x0010;
constexpr int WM_NCHITTEST = 0x0084;
constexpr int WM_SYSCOMMAND = 0x0112;
constexpr int WM_GESTURE = 0x0119;
constexpr int WM_GESTURENOTIFY = 0x011A;
constexpr int WM_USER = 0x0400;

constexpr std::intptr_t SIZE_RESTORED = 0;
constexpr std::intptr_t SIZE_MINIMIZED = 1;
constexpr std::intptr_t SIZE_MAXIMIZED = 2;

constexpr std::intptr_t WA_INACTIVE = 0;
constexpr std::intptr_t WA_ACTIVE = 1;

constexpr std::intptr_t SC_MINIMIZE = 0xF020;
constexpr std::intptr_t SC_MAXIMIZE = 0xF030;
constexpr std::intptr_t SC_CLOSE = 0xF060;
constexpr std::intptr_t SC_RESTORE = 0xF120;

constexpr std::intptr_t HTTRANSPARENT = -1;
constexpr std::intptr_t HTNOWHERE = 0;
constexpr std::intptr_t HTCLIENT = 1;
constexpr std::intptr_t HTCAPTION = 2;
constexpr std::intptr_t HTLEFT = 10;
constexpr std::intptr_t HTRIGHT = 11;
constexpr std::intptr_t HTTOP = 12;
constexpr std::intptr_t HTTOPLEFT = 13;
constexpr std::intptr_t HTTOPRIGHT = 14;
constexpr std::intptr_t HTBOTTOM = 15;
constexpr std::intptr_t HTBOTTOMLEFT = 16;
constexpr std::intptr_t HTBOTTOMRIGHT = 17;

}  // namespace Toolkit
