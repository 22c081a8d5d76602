/*
 * Builds Screen values from Qt's QScreen objects and picks the screen for a point, a rectangle or
 * a control. Each lookup asks Qt for the screen list afresh through AllScreens, which first makes
 * sure the application is initialized. FromControl maps the control into screen coordinates and
 * hands it to FromRectangle. FromRectangle falls back to FromPoint at the rectangle's centre,
 * which in turn falls back to the primary screen.
 */
#include "Toolkit/Screen.h"

#include <QGuiApplication>
#include <QScreen>

#include "Toolkit/Application.h"
#include "Toolkit/Control.h"
#include "Toolkit/Internal/QtBridge.h"

namespace Toolkit {

namespace {
Screen FromQScreen(const QScreen* s) {
    // A null QScreen still yields a value: unnamed, zero-sized and marked primary, so callers
    // never have to handle "no screen".
    if (!s) return Screen("", {}, {}, true);
    return Screen(s->name().toStdString(), Internal::FromQRect(s->geometry()), Internal::FromQRect(s->availableGeometry()),
                  s == QGuiApplication::primaryScreen(), s->devicePixelRatio());
}
}  // namespace

Screen Screen::PrimaryScreen() {
    // Qt can only list screens once a QGuiApplication exists, hence the initialization before the
    // query.
    Application::EnsureInitialized();
    return FromQScreen(QGuiApplication::primaryScreen());
}

std::vector<Screen> Screen::AllScreens() {
    Application::EnsureInitialized();
    std::vector<Screen> result;
    for (const QScreen* s : QGuiApplication::screens()) result.push_back(FromQScreen(s));
    return result;
}

Screen Screen::FromPoint(Point point) {
    // Screens are tried in Qt's order, and the first whose bounds contain the point wins.
    for (const Screen& s : AllScreens())
        if (s.Bounds().Contains(point)) return s;
    return PrimaryScreen();
}

Screen Screen::FromRectangle(const Rectangle& rect) {
    // best starts at 0, so screens that only touch the rectangle (zero-area intersection) never
    // count. Example: a 100x50 rectangle covering 30x50 = 1500 of screen A and 70x50 = 3500 of
    // screen B picks B. On equal areas the earlier screen stays, because the test is strict.
    long best = 0;
    std::optional<Screen> found;
    for (const Screen& s : AllScreens()) {
        Rectangle i = Rectangle::Intersect(s.Bounds(), rect);
        // Both sides are widened to long before multiplying, so large sizes are not multiplied in
        // int.
        long area = long(i.Width) * long(i.Height);
        if (area > best) {
            best = area;
            found = s;
        }
    }
    // With no overlap at all, the centre decides. Example: (10, 20, 100, 40) tests the point (60,
    // 40).
    return found ? *found : FromPoint({rect.X + rect.Width / 2, rect.Y + rect.Height / 2});
}

Screen Screen::FromControl(const Control& control) {
    // Bounds are relative to the parent, so they are converted to screen coordinates; a control
    // without a parent uses its bounds as they are.
    Rectangle r = control.Parent() ? control.Parent()->RectangleToScreen(control.Bounds()) : control.Bounds();
    return FromRectangle(r);
}

}  // namespace Toolkit
