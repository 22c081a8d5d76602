/*
 * Embeds a ready-made Qt widget in a control's window and turns its input into the control's own
 * events. HostWidget parents the widget to the host and sizes it to fill the host. It installs one
 * HostFilter on both: the filter keeps the child sized to the host on Resize and passes every
 * other watched widget's mouse and key events through a lambda into OnMouseDown, OnKeyDown and the
 * like. A shared bool, which Dispose sets false and the lambda reads through a weak_ptr, stops the
 * lambda from reaching a disposed control.
 */
#include "Toolkit/HostedControl.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/Internal/KeyMapping.h"
#include "Toolkit/Internal/QtBridge.h"

namespace Toolkit {

namespace {

// Keeps the wrapped widget filling its host and reports the input of its parts to the control.
class HostFilter : public QObject {
public:
    HostFilter(QWidget* host, std::function<bool(QWidget*, QEvent*)> input)
        : m_host(host), m_input(std::move(input)) {}
    // A QPointer, so it reads null once the widget is deleted and the Resize branch then skips it.
    QPointer<QWidget> child;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // Events of the host itself are never consumed. For any other watched widget, a true
        // result from m_input stops the event before the widget sees it.
        if (watched == m_host) {
            if (e->type() == QEvent::Resize && child) child->setGeometry(m_host->rect());
            return false;
        }
        auto* w = qobject_cast<QWidget*>(watched);
        return w && m_input(w, e);
    }

private:
    QWidget* m_host;
    std::function<bool(QWidget*, QEvent*)> m_input;
};

}  // namespace

struct HostedControl::State {
    QPointer<QWidget> widget;
    HostFilter* filter = nullptr;
    // Handed to the filter's lambda only as a weak_ptr, so the lambda can tell that Dispose has
    // run before it touches the control.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

HostedControl::HostedControl() : m_state(std::make_unique<State>()) {}

HostedControl::~HostedControl() { Dispose(); }

void HostedControl::HostWidget(QWidget* widget) {
    QWidget* host = Internal::WidgetOf(*this);
    // Without a host window or a widget nothing happens, and a second call is ignored once a
    // widget is hosted.
    if (!host || !widget || m_state->widget) return;
    std::weak_ptr<bool> alive = m_state->alive;
    m_state->filter = new HostFilter(host, [this, alive](QWidget* part, QEvent* e) {
        auto token = alive.lock();
        // After Dispose the event is not consumed and passes to the widget as usual.
        if (!token || !*token || IsDisposed()) return false;
        bool consumed = false;
        Internal::Guarded([&] {
            // Maps from the part's coordinates to the host's: a viewport at (2, 2) in the host
            // turns a click at (10, 5) into (12, 7).
            auto toClient = [&](const QPointF& local) {
                QWidget* h = Internal::WidgetOf(*this);
                QPoint p = h ? part->mapTo(h, local.toPoint()) : local.toPoint();
                return Point{p.x(), p.y()};
            };
            switch (e->type()) {
                case QEvent::MouseButtonPress:
                case QEvent::MouseButtonRelease:
                case QEvent::MouseButtonDblClick:
                case QEvent::MouseMove: {
                    auto* me = static_cast<QMouseEvent*>(e);
                    Point p = toClient(me->position());
                    // A move reports every held button; a press or release reports only the button
                    // that changed.
                    MouseButtons button = e->type() == QEvent::MouseMove ? Internal::ButtonsFromQt(me->buttons())
                                                                         : Internal::ButtonFromQt(me->button());
                    // Press gives 1 click, double click gives 2, and move or release gives 0.
                    int clicks = e->type() == QEvent::MouseButtonPress ? 1 : e->type() == QEvent::MouseButtonDblClick ? 2 : 0;
                    MouseEventArgs args(button, clicks, p.X, p.Y, 0);
                    if (e->type() == QEvent::MouseMove) OnMouseMove(args);
                    else if (e->type() == QEvent::MouseButtonRelease) OnMouseUp(args);
                    else {
                        OnMouseDown(args);
                        // A MouseDown handler may dispose the control, so the token is checked
                        // again before the double-click event is raised.
                        if (!*token || IsDisposed()) return;
                        if (clicks == 2) OnMouseDoubleClick(args);
                    }
                    break;
                }
                case QEvent::KeyPress:
                case QEvent::KeyRelease: {
                    auto* ke = static_cast<QKeyEvent*>(e);
                    Keys code = Internal::KeyCodeFromQt(ke->key(), ke->modifiers());
                    // Keys with no mapped code are not reported and go on to the widget.
                    if (code == Keys::None) break;
                    KeyEventArgs args(code | Internal::ModifiersFromQt(ke->modifiers()), ke->isAutoRepeat());
                    if (e->type() == QEvent::KeyPress) OnKeyDown(args);
                    else OnKeyUp(args);
                    // Only key events can be consumed; mouse events always reach the widget as
                    // well.
                    consumed = args.Handled();
                    break;
                }
                default:
                    break;
            }
        });
        return consumed;
    });
    // Parented to the host, so the filter is deleted along with the host widget.
    m_state->filter->setParent(host);
    m_state->filter->child = widget;
    m_state->widget = widget;
    widget->setParent(host);
    widget->setFont(Internal::ToQFont(Font()));
    widget->setGeometry(host->rect());
    widget->show();
    // Focusing the control then focuses the wrapped widget.
    host->setFocusProxy(widget);
    host->installEventFilter(m_state->filter);
    widget->installEventFilter(m_state->filter);
}

void HostedControl::ForwardInputOf(QWidget* part) {
    // Before HostWidget the filter is null and the call does nothing.
    if (part && m_state->filter) part->installEventFilter(m_state->filter);
}

std::weak_ptr<bool> HostedControl::LifeToken() const { return m_state->alive; }

void HostedControl::OnFontChanged(EventArgs& e) {
    if (m_state->widget) m_state->widget->setFont(Internal::ToQFont(Font()));
    Control::OnFontChanged(e);
}

QWidget* HostedControl::HostedWidget() const { return IsDisposed() ? nullptr : m_state->widget.data(); }

void HostedControl::Dispose(bool disposing) {
    *m_state->alive = false;
    if (QWidget* widget = m_state->widget) {
        // The control may be disposed from inside one of the widget's own event handlers: take it
        // out of the window (which may be deleted at once) and let it go when the event is over.
        widget->hide();
        widget->setParent(nullptr);
        widget->deleteLater();
        m_state->widget = nullptr;
    }
    Control::Dispose(disposing);
}

}  // namespace Toolkit
