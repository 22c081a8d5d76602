/*
 * Hosts a Qt menu bar and an in-place QMenu in one container widget and shows only one of them,
 * chosen by the layout style. Item changes and layout-style changes both go through Rebuild, which
 * fills the shown widget from the items with BuildMenu and clears the other. Parts holds the Qt
 * widgets; once Dispose resets it, the size and bounds queries return empty values and Rebuild
 * does nothing. InPlaceMenu refuses to hide unless allowHide is set, so every intended hide sets
 * that flag around the call.
 */
#include "Toolkit/MenuStrip.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/Internal/MenuBuilder.h"

namespace Toolkit {

namespace {

// A menu shown in place as a plain child widget: choosing an item must not hide it, as it would
// hide a popup.
class InPlaceMenu : public QMenu {
public:
    // Qt::Widget turns the menu from a popup window into an ordinary child, so the container's
    // layout can place it.
    explicit InPlaceMenu(QWidget* parent) : QMenu(parent) { setWindowFlags(Qt::Widget); }
    bool allowHide = false;
    void setVisible(bool visible) override {
        // Only hiding a menu that is currently visible is refused; showing it, or hiding it while
        // it is already hidden, passes through.
        if (!visible && !allowHide && isVisible()) return;
        QMenu::setVisible(visible);
    }
};

}  // namespace

struct MenuStrip::Parts {
    QWidget* container = nullptr;
    QMenuBar* bar = nullptr;
    InPlaceMenu* menu = nullptr;
};

// The bar and menu are stacked with zero margins and spacing, and a trailing stretch keeps
// whichever one is shown at the top.
MenuStrip::MenuStrip() : m_parts(std::make_unique<Parts>()) {
    auto* container = new QWidget();
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QMenuBar(container);
    // Keeps the bar inside the container instead of handing it to a platform-wide menu bar.
    bar->setNativeMenuBar(false);
    auto* menu = new InPlaceMenu(container);
    layout->addWidget(bar);
    layout->addWidget(menu);
    layout->addStretch(1);
    m_parts->container = container;
    m_parts->bar = bar;
    m_parts->menu = menu;
    // The hide is wrapped in allowHide so InPlaceMenu accepts it; only a vertical layout shows the
    // menu again, in Rebuild.
    menu->allowHide = true;
    menu->hide();
    menu->allowHide = false;
    HostWidget(container);
    ForwardInputOf(bar);
    ForwardInputOf(menu);
    SetDock(DockStyle::Top);
    Rebuild();
}

MenuStrip::~MenuStrip() { Dispose(); }

void MenuStrip::Dispose(bool disposing) {
    // allowHide is set first so later hides of the menu widget are accepted; the null m_parts then
    // turns the size, bounds and rebuild paths into no-ops and makes a second Dispose skip this
    // block.
    if (m_parts) {
        m_parts->menu->allowHide = true;
        m_parts.reset();
    }
    HostedControl::Dispose(disposing);
}

void MenuStrip::SetLayoutStyle(ToolStripLayoutStyle style) {
    if (style == m_layoutStyle) return;
    m_layoutStyle = style;
    Rebuild();
}

void MenuStrip::SetAutoSize(bool value) {
    if (value == m_autoSize) return;
    m_autoSize = value;
    // Turning AutoSize on applies the preferred size at once; turning it off keeps the current
    // size.
    if (value) SetSize(PreferredSize());
}

Toolkit::Size MenuStrip::PreferredSize() const {
    if (!m_parts) return {};
    QSize s = IsVertical() ? m_parts->menu->sizeHint() : m_parts->bar->sizeHint();
    return {s.width(), s.height()};
}

Rectangle MenuStrip::GetItemBounds(const ToolStripItem& item) const {
    if (!m_parts) return {};
    QWidget* shown = IsVertical() ? static_cast<QWidget*>(m_parts->menu) : static_cast<QWidget*>(m_parts->bar);
    const auto actions = shown->actions();
    int index = 0;
    // The k-th available item is paired with the k-th action of the shown widget: for items A, B
    // (not available) and C, C maps to actions[1].
    for (int i = 0; i < m_items.Count(); ++i) {
        const ToolStripItem& candidate = m_items[i];
        if (!candidate.Available()) continue;
        if (&candidate == &item) {
            if (index >= actions.size()) return {};
            QRect r = IsVertical() ? m_parts->menu->actionGeometry(actions[index]) : m_parts->bar->actionGeometry(actions[index]);
            QWidget* host = Internal::WidgetOf(*this);
            // actionGeometry is in the shown widget's coordinates; mapping it to the strip's own
            // widget gives client coordinates.
            QPoint origin = host ? shown->mapTo(host, r.topLeft()) : r.topLeft();
            return {origin.x(), origin.y(), r.width(), r.height()};
        }
        ++index;
    }
    return {};
}

void MenuStrip::ToolStripItemsChanged() { Rebuild(); }

void MenuStrip::Rebuild() {
    // A call that arrives while a rebuild is in progress returns at once.
    if (!m_parts || m_rebuilding) return;
    m_rebuilding = true;
    bool vertical = IsVertical();
    // Both visibility switches happen while allowHide is set, so switching to horizontal can hide
    // the menu.
    m_parts->menu->allowHide = true;
    m_parts->bar->setVisible(!vertical);
    m_parts->menu->setVisible(vertical);
    m_parts->menu->allowHide = false;
    if (vertical) {
        Internal::BuildMenu(*m_parts->menu, m_items);
        // The other widget is emptied, so only the shown widget holds actions, which GetItemBounds
        // relies on.
        m_parts->bar->clear();
    } else {
        Internal::BuildMenu(*m_parts->bar, m_items);
        m_parts->menu->clear();
    }
    m_rebuilding = false;
    // Docked Top with width 400 and a preferred size of 120x24, the strip becomes 400x24; docked
    // Left, it takes 120x24.
    if (m_autoSize) {
        Toolkit::Size preferred = PreferredSize();
        // A strip docked across keeps the width its parent gives it.
        if (Dock() == DockStyle::Top || Dock() == DockStyle::Bottom || Dock() == DockStyle::Fill) preferred.Width = Width();
        SetSize(preferred);
    }
}

}  // namespace Toolkit
