/*
 * Reads live system values from Qt: the double-click interval, the primary screen's geometries and
 * the number of screens. Each call first makes sure the application is initialized, so Qt's GUI
 * objects exist.
 */
#include "Toolkit/SystemInformation.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyleHints>

#include "Toolkit/Application.h"
#include "Toolkit/Internal/QtBridge.h"

namespace Toolkit {

namespace {
// Null when Qt knows no screen; each caller then returns an empty Rectangle or Size.
QScreen* Primary() {
    Application::EnsureInitialized();
    return QGuiApplication::primaryScreen();
}
}  // namespace

int SystemInformation::DoubleClickTime() {
    Application::EnsureInitialized();
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

Rectangle SystemInformation::WorkingArea() {
    QScreen* s = Primary();
    return s ? Internal::FromQRect(s->availableGeometry()) : Rectangle();
}

Rectangle SystemInformation::VirtualScreen() {
    QScreen* s = Primary();
    return s ? Internal::FromQRect(s->virtualGeometry()) : Rectangle();
}

Size SystemInformation::PrimaryMonitorSize() {
    QScreen* s = Primary();
    return s ? Internal::FromQSize(s->geometry().size()) : Size();
}

int SystemInformation::MonitorCount() {
    Application::EnsureInitialized();
    return int(QGuiApplication::screens().size());
}

}  // namespace Toolkit
