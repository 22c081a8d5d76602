#pragma once
// Private to the toolkit (and the test harness): the Qt widget behind every control, which forwards
// Qt's events to the control's virtual handlers, and the helpers around it.
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <memory>

#include "Toolkit/DragDrop.h"

namespace Toolkit {
class Control;
class Form;
}  // namespace Toolkit

namespace Toolkit::Internal {

// Paint bookkeeping of a control.
struct PaintState {
    QPainter* activePainter = nullptr;  // the painter of the control's paint in progress
    QRegion invalid;                    // invalidated, not yet painted
    QImage frame;                       // the frame PresentFrame is putting on the window
    bool presenting = false;
};

class ControlWidget : public QWidget {
public:
    ControlWidget(Control* owner, bool topLevel);
    ~ControlWidget() override;

    Control* Owner() const { return m_owner; }
    // The control is going away: detach, hide, and delete the widget as soon as no event dispatch
    // can still be using it (at once when none is running).
    void Abandon();
    bool IsDispatching() const { return m_depth > 0; }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool Dispatch(QEvent* e);
    bool DispatchMouse(QEvent* e);
    bool DispatchKey(QEvent* e);
    bool DispatchDrag(QEvent* e);
    bool DispatchForm(QEvent* e, bool& handled);
    void BoundsChangedByWindow();

    Control* m_owner;
    int m_depth = 0;
    std::shared_ptr<DataObject> m_dragData;
    DragDropEffects m_lastDragEffect = DragDropEffects::None;
};

// Reaches the private and protected parts of controls for the toolkit's own helpers.
struct ControlAccess {
    static QWidget* Widget(const Control& control);
    static PaintState& Paint(Control& control);
    static void GiveFeedback(Control& control, GiveFeedbackEventArgs& e);
    static void QueryContinueDrag(Control& control, QueryContinueDragEventArgs& e);
    static void PaintControl(Control& control, QPainter& painter, const QRect& clip);
    static void PaintControlTree(Control& control, QPainter& painter);
};

// The widget behind a control (null once it is disposed).
inline QWidget* WidgetOf(const Control& control) { return ControlAccess::Widget(control); }
// The control of the nearest toolkit widget at or above the widget, or null.
Control* ControlOf(const QWidget* widget);
// Deletes the widgets of disposed controls that were left alive because an event was being
// dispatched. Safe whenever no toolkit event dispatch is on the stack (does nothing otherwise).
void CollectAbandonedWidgets();
int LiveWidgetCount();
// Nesting depth of event dispatch into toolkit widgets (0 outside any).
int DispatchDepth();

// Runs the control's background and foreground paint handlers with the painter.
inline void PaintControl(Control& control, QPainter& painter, const QRect& clip) {
    ControlAccess::PaintControl(control, painter, clip);
}
// Paints the control and its visible descendants (back to front) with the painter, which is set up
// for the control's client coordinates. Used where Qt's own rendering would honour a window mask.
inline void PaintControlTree(Control& control, QPainter& painter) { ControlAccess::PaintControlTree(control, painter); }

// While one lives, widgets of controls disposed meanwhile are deleted only later from the event loop,
// as during a toolkit event dispatch (for dispatch that starts outside a control's widget).
class DispatchScope {
public:
    DispatchScope();
    ~DispatchScope();
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
};

// Runs the action, reporting an escaping exception to Application::ReportException.
void Guarded(const std::function<void()>& action);

}  // namespace Toolkit::Internal
