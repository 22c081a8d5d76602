#pragma once
// Private to the toolkit: a Qt widget hosted inside a control's widget, kept at the geometry the
// control's client size calls for. Stock controls (scroll bars, text boxes, tab bars) use the Qt
// widget that already implements the platform behaviour and forward its signals to their events.
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>

namespace Toolkit {
class Control;
}

namespace Toolkit::Internal {

class NativeChild : public QObject {
public:
    // Where the hosted widget goes for a client size; the default fills the client area.
    using Placement = std::function<QRect(QSize)>;

    // The widget becomes a child of the control's widget, below the control's own children.
    // The control's widget owns it; this object follows the control's resizes.
    NativeChild(Control& owner, QWidget* widget, Placement placement = {});

    QWidget* Widget() const { return m_widget; }
    void SetPlacement(Placement placement);
    void UpdateGeometry();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_host;
    QPointer<QWidget> m_widget;
    Placement m_placement;
};

// Detaches a hosted widget from its control and deletes it once control returns to the event loop
// (it may be the widget whose signal is running, when a handler disposes the control).
void ReleaseNative(QWidget* widget);

}  // namespace Toolkit::Internal
