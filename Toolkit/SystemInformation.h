#pragma once
// System metrics with the platform's usual values (a 96-dpi desktop with default settings).
#include "Toolkit/Geometry.h"

namespace Toolkit {

class SystemInformation {
public:
    static Size DragSize() { return {4, 4}; }
    static Size DoubleClickSize() { return {4, 4}; }
    static int DoubleClickTime();  // ms, from the desktop's settings
    static int MouseWheelScrollLines() { return 3; }
    static int MouseWheelScrollDelta() { return 120; }
    static int MouseHoverTime() { return 400; }
    static Size MouseHoverSize() { return {4, 4}; }
    static Size BorderSize() { return {1, 1}; }
    static Size Border3DSize() { return {2, 2}; }
    static Size FixedFrameBorderSize() { return {3, 3}; }
    static Size FrameBorderSize() { return {4, 4}; }
    static int CaptionHeight() { return 23; }
    static int ToolWindowCaptionHeight() { return 17; }
    static Size IconSize() { return {32, 32}; }
    static Size SmallIconSize() { return {16, 16}; }
    static Size CursorSize() { return {32, 32}; }
    static int VerticalScrollBarWidth() { return 17; }
    static int HorizontalScrollBarHeight() { return 17; }
    // The primary screen's area without task bars and docks.
    static Rectangle WorkingArea();
    // The bounding rectangle of all screens.
    static Rectangle VirtualScreen();
    static Size PrimaryMonitorSize();
    static int MonitorCount();
};

}  // namespace Toolkit
