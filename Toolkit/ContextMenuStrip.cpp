/*
 * Shows the strip's items as a Qt menu built fresh on each Show and removed once it hides. Parts
 * holds the current menu and a shared alive flag. The queued callbacks that report Closed check
 * that flag so they do nothing after the strip is destroyed, and they only clear the menu that is
 * still current.
 */
#include "Toolkit/ContextMenuStrip.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/Internal/MenuBuilder.h"

namespace Toolkit {

struct ContextMenuStrip::Parts {
    QPointer<QMenu> menu;
    // Lambdas hold only a weak reference to this flag, so they can test whether the strip still
    // exists without owning it.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

ContextMenuStrip::ContextMenuStrip() : m_parts(std::make_unique<Parts>()) {}

ContextMenuStrip::~ContextMenuStrip() {
    *m_parts->alive = false;
    if (m_parts->menu) {
        // Disconnecting first keeps hide() from triggering aboutToHide and queuing a Closed for a
        // dead strip.
        QObject::disconnect(m_parts->menu, nullptr, nullptr, nullptr);
        m_parts->menu->hide();
        m_parts->menu->deleteLater();
    }
}

void ContextMenuStrip::Show(Control& control, Point clientPoint) {
    Point screen = control.PointToScreen(clientPoint);
    Show(screen);
    // Set after Show so that the Closed handling inside Show's Close, and a cancelled or empty
    // open, leave no source.
    if (Visible()) m_source = &control;
}

void ContextMenuStrip::Show(Point screenPoint) {
    // A menu already open is hidden first; its Closed arrives later through the queued callback.
    Close();
    m_source = nullptr;
    std::weak_ptr<bool> life = m_parts->alive;
    CancelEventArgs opening;
    OnOpening(opening);
    // Either an Opening handler destroyed the strip or it cancelled; no menu is built.
    if (life.expired() || opening.Cancel()) return;
    bool any = false;
    // Opened is not raised when no item is available.
    for (int i = 0; i < m_items.Count(); ++i) any = any || m_items[i].Available();
    if (!any) return;
    auto* menu = new QMenu();
    // With delete-on-close off, the menu outlives its hide, so the queued callback can still read
    // it and then schedule the deletion itself.
    menu->setAttribute(Qt::WA_DeleteOnClose, false);
    Internal::BuildMenu(*menu, m_items);
    QObject::connect(menu, &QMenu::aboutToHide, menu, [this, life, menu] {
        auto alive = life.lock();
        if (!alive || !*alive) return;
        // Qt hides the menu before it reports the chosen action: report the close after that.
        QMetaObject::invokeMethod(menu, [this, life, menu] {
            auto stillAlive = life.lock();
            if (!stillAlive || !*stillAlive) return;
            // A newer Show may already have replaced the menu; a stale menu is then only deleted,
            // and no Closed is raised for it.
            if (m_parts->menu == menu) {
                m_parts->menu = nullptr;
                m_source = nullptr;
                Internal::Guarded([&] { OnClosed(EventArgs::Empty()); });
            }
            menu->deleteLater();
        }, Qt::QueuedConnection);
    });
    m_parts->menu = menu;
    // popup returns at once; the menu runs without blocking Show.
    menu->popup(QPoint(screenPoint.X, screenPoint.Y));
    OnOpened(EventArgs::Empty());
}

void ContextMenuStrip::Close() {
    if (m_parts->menu) m_parts->menu->hide();
}

bool ContextMenuStrip::Visible() const { return m_parts->menu && m_parts->menu->isVisible(); }

Rectangle ContextMenuStrip::GetItemBounds(const ToolStripItem& item) const {
    QMenu* menu = m_parts->menu;
    if (!menu) return {};
    const auto actions = menu->actions();
    int index = 0;
    // Counts only available items, taking an item's position among them as the index of its action
    // in the menu.
    for (int i = 0; i < m_items.Count(); ++i) {
        if (!m_items[i].Available()) continue;
        if (&m_items[i] == &item) {
            if (index >= actions.size()) return {};
            QRect r = menu->actionGeometry(actions[index]);
            return {r.x(), r.y(), r.width(), r.height()};
        }
        ++index;
    }
    return {};
}

void ContextMenuStrip::ToolStripItemsChanged() {
    // Rebuilds the open menu in place, so item changes show while it is open.
    if (m_parts && m_parts->menu) Internal::BuildMenu(*m_parts->menu, m_items);
}

void ContextMenuStrip::OnOpening(CancelEventArgs& e) { Opening.Raise(this, e); }
void ContextMenuStrip::OnOpened(EventArgs& e) { Opened.Raise(this, e); }
void ContextMenuStrip::OnClosed(EventArgs& e) { Closed.Raise(this, e); }

}  // namespace Toolkit
