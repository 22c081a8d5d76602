/*
 * Keeps a Qt widget inside a control's widget. The constructor reparents it, puts it below its
 * siblings and shows it. An event filter on the host reapplies the placement on every resize. Both
 * pointers are QPointers, so a destroyed host or widget turns each geometry update into a no-op.
 * This object is parented to the host, so it goes away with it.
 */
#include "Toolkit/Internal/NativeChild.h"

#include <QEvent>

#include "Toolkit/Control.h"
#include "Toolkit/Internal/ControlWidget.h"

namespace Toolkit::Internal {

NativeChild::NativeChild(Control& owner, QWidget* widget, Placement placement)
    : QObject(WidgetOf(owner)), m_host(WidgetOf(owner)), m_widget(widget), m_placement(std::move(placement)) {
    // Without a host or widget nothing is attached and no filter is installed.
    if (!m_host || !m_widget) return;
    m_widget->setParent(m_host);
    m_widget->lower();
    m_widget->show();
    m_host->installEventFilter(this);
    UpdateGeometry();
}

void NativeChild::SetPlacement(Placement placement) {
    m_placement = std::move(placement);
    UpdateGeometry();
}

void NativeChild::UpdateGeometry() {
    if (!m_host || !m_widget) return;
    const QSize size = m_host->size();
    m_widget->setGeometry(m_placement ? m_placement(size) : QRect(QPoint(), size));
}

bool NativeChild::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_host && event->type() == QEvent::Resize) UpdateGeometry();
    // The event is passed on, never consumed, so the host still handles its own resize.
    return QObject::eventFilter(watched, event);
}

void ReleaseNative(QWidget* widget) {
    if (!widget) return;
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

}  // namespace Toolkit::Internal
