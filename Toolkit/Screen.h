#pragma once
// A display of the desktop.
#include <string>
#include <vector>

#include "Toolkit/Geometry.h"

namespace Toolkit {

class Control;

class Screen {
public:
    Rectangle Bounds() const { return m_bounds; }
    Rectangle WorkingArea() const { return m_workingArea; }
    const std::string& DeviceName() const { return m_name; }
    bool Primary() const { return m_primary; }
    // Device pixels per logical pixel (2 on a typical high-density display).
    double DevicePixelRatio() const { return m_devicePixelRatio; }
    friend bool operator==(const Screen& a, const Screen& b) { return a.m_name == b.m_name && a.m_bounds == b.m_bounds; }

    static Screen PrimaryScreen();
    static std::vector<Screen> AllScreens();
    // The screen holding the larger part of the control (the primary one when none does).
    static Screen FromControl(const Control& control);
    static Screen FromPoint(Point point);
    static Screen FromRectangle(const Rectangle& rect);

    Screen(std::string name, Rectangle bounds, Rectangle workingArea, bool primary, double devicePixelRatio = 1.0)
        : m_name(std::move(name)), m_bounds(bounds), m_workingArea(workingArea), m_primary(primary),
          m_devicePixelRatio(devicePixelRatio > 0 ? devicePixelRatio : 1.0) {}

private:
    std::string m_name;
    Rectangle m_bounds;
    Rectangle m_workingArea;
    bool m_primary;
    double m_devicePixelRatio = 1.0;
};

}  // namespace Toolkit
