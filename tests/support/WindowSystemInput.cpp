/*
 * Sends a left click through the control's own window with QTest, then processes pending events,
 * so the click's effects are visible when the call returns.
 */
#include "WindowSystemInput.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include "Toolkit/Application.h"
#include "Toolkit/Internal/ControlWidget.h"

namespace TestSupport::WindowSystemInput {

void Click(Toolkit::Control& topLevel, Toolkit::Point point) {
    QWidget* widget = Toolkit::Internal::WidgetOf(topLevel);
    // With no widget or window handle, the click is silently dropped and the caller is not told.
    if (!widget || !widget->windowHandle()) return;
    QTest::mouseClick(widget->windowHandle(), Qt::LeftButton, {}, QPoint(point.X, point.Y));
    // Processing events here keeps the input synchronous, as the header promises.
    Toolkit::Application::DoEvents();
}

}  // namespace TestSupport::WindowSystemInput
