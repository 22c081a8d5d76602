/*
 * Keeps a Qt tab bar and a TabControl's TabPage children in step. Pages come and go only as child
 * controls: TabPageCollection forwards to the owner's Controls(), and
 * OnControlAdded/OnControlRemoved update the page list, the per-page TextChanged subscriptions
 * (held at the same indices as the pages), the tab texts through SyncTabs, and the selection.
 * Select is where m_selectedIndex changes and SelectedIndexChanged is raised. PlacePages then
 * gives the selected page the display rectangle and hides the others.
 */
#include "Toolkit/TabControl.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <algorithm>

#include "Toolkit/Exceptions.h"
#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/Internal/NativeChild.h"
#include "Toolkit/Internal/QtBridge.h"

namespace Toolkit {

struct TabControl::Native {
    QPointer<QTabBar> bar;
    Internal::NativeChild* host = nullptr;
    // Shared with the bar's signal handler, so a signal that arrives after Dispose finds false and
    // does nothing.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// ---- TabPageCollection ----

TabPage& TabPageCollection::Add(std::unique_ptr<TabPage> page) {
    if (!page) throw ArgumentNullException("value");
    return m_owner.Controls().Add(std::move(page));
}

std::unique_ptr<TabPage> TabPageCollection::Remove(TabPage& page) {
    // A page that is not in this collection gives null and is not taken out of the owner's
    // Controls(). The list entry itself is dropped by OnControlRemoved.
    if (IndexOf(page) < 0) return nullptr;
    std::unique_ptr<Control> control = m_owner.Controls().Remove(page);
    return std::unique_ptr<TabPage>(static_cast<TabPage*>(control.release()));
}

std::unique_ptr<TabPage> TabPageCollection::RemoveAt(int index) { return Remove((*this)[index]); }

void TabPageCollection::Clear() {
    while (!m_pages.empty()) Remove(*m_pages.back());
}

TabPage& TabPageCollection::operator[](int index) const {
    if (index < 0 || index >= Count()) throw ArgumentOutOfRangeException("index");
    return *m_pages[std::size_t(index)];
}

int TabPageCollection::IndexOf(const TabPage& page) const {
    auto it = std::find(m_pages.begin(), m_pages.end(), &page);
    return it == m_pages.end() ? -1 : int(it - m_pages.begin());
}

// ---- TabControl ----

TabControl::TabControl() : m_pages(*this), m_native(std::make_unique<Native>()) {
    SetSize({200, 100});
    auto* bar = new QTabBar;
    bar->setDrawBase(true);
    bar->setExpanding(false);
    bar->setFont(Internal::ToQFont(Font()));
    m_native->bar = bar;
    m_native->host = new Internal::NativeChild(*this, bar, [bar](QSize size) {
        // The bar gets the full width and its preferred height, or less when the control is
        // shorter.
        return QRect(0, 0, size.width(), std::min(size.height(), bar->sizeHint().height()));
    });
    auto alive = m_native->alive;
    QObject::connect(bar, &QTabBar::currentChanged, bar, [this, alive](int index) {
        // A click or key on the bar goes through Select with raise set, so it raises
        // SelectedIndexChanged like a change made from code.
        if (*alive) Internal::Guarded([&] { Select(index, true); });
    });
}

TabControl::~TabControl() { Dispose(); }

void TabControl::Dispose(bool disposing) {
    *m_native->alive = false;
    // alive is already false, so late bar signals are ignored. The text subscriptions go before
    // the base Dispose, so page text changes no longer reach SyncTabs.
    m_textSubscriptions.clear();
    Internal::ReleaseNative(m_native->bar);
    m_native->bar.clear();
    Control::Dispose(disposing);
}

int TabControl::TabBarHeight() const {
    if (!m_native->bar) return 0;
    return m_native->bar->sizeHint().height();
}

Rectangle TabControl::DisplayRectangle() const {
    const Toolkit::Size size = ClientSize();
    const int top = TabBarHeight();
    // A 2-pixel margin around the area below the tabs. For example, a 200x100 client with a
    // 20-high bar gives (2, 22, 196, 76). Negative sizes become 0.
    return {2, top + 2, std::max(0, size.Width - 4), std::max(0, size.Height - top - 4)};
}

TabPage* TabControl::SelectedTab() const {
    return m_selectedIndex >= 0 && m_selectedIndex < m_pages.Count() ? &m_pages[m_selectedIndex] : nullptr;
}

void TabControl::SetSelectedTab(TabPage& page) {
    const int index = m_pages.IndexOf(page);
    if (index < 0) throw ArgumentException("value");
    SetSelectedIndex(index);
}

void TabControl::SetSelectedIndex(int value) {
    if (value < -1) throw ArgumentOutOfRangeException("value");
    // An index past the last page is ignored without an exception. -1 passes on to Select.
    if (value >= m_pages.Count()) return;
    Select(value, true);
}

void TabControl::Select(int index, bool raise) {
    // An equal index does nothing, so no event is raised. OnControlRemoved sets -2 to get past
    // this check.
    if (index == m_selectedIndex) return;
    m_selectedIndex = index;
    if (m_native->bar && m_native->bar->currentIndex() != index) {
        const QSignalBlocker block(m_native->bar);
        m_native->bar->setCurrentIndex(index);
    }
    PlacePages();
    if (raise) OnSelectedIndexChanged(EventArgs::Empty());
}

void TabControl::PlacePages() {
    const Rectangle area = DisplayRectangle();
    for (int i = 0; i < m_pages.Count(); ++i) {
        TabPage& page = m_pages[i];
        if (i == m_selectedIndex) {
            page.SetBounds(area);
            page.Show();
        } else {
            page.Hide();
        }
    }
}

void TabControl::SyncTabs() {
    QTabBar* bar = m_native->bar;
    if (!bar) return;
    // Blocks currentChanged while tabs are removed and added, because the bar shifts its own
    // current index as its count changes. The index is then set from m_selectedIndex.
    const QSignalBlocker block(bar);
    while (bar->count() > m_pages.Count()) bar->removeTab(bar->count() - 1);
    for (int i = 0; i < m_pages.Count(); ++i) {
        const QString text = QString::fromStdString(m_pages[i].Text());
        if (i < bar->count()) bar->setTabText(i, text);
        else bar->addTab(text);
    }
    bar->setCurrentIndex(m_selectedIndex);
    m_native->host->UpdateGeometry();
}

void TabControl::OnControlAdded(ControlEventArgs& e) {
    if (auto* page = dynamic_cast<TabPage*>(&e.Control())) {
        // Pages are listed here rather than in Add, so a TabPage added straight to Controls()
        // becomes a page too. One subscription is pushed per page, keeping both vectors
        // index-aligned.
        m_pages.m_pages.push_back(page);
        m_textSubscriptions.push_back(page->TextChanged.Subscribe([this](Object*, EventArgs&) { SyncTabs(); }));
        SyncTabs();
        if (m_selectedIndex < 0) Select(0, true);
        else page->Hide();
        PlacePages();
    }
    Control::OnControlAdded(e);
}

void TabControl::OnControlRemoved(ControlEventArgs& e) {
    if (auto* page = dynamic_cast<TabPage*>(&e.Control())) {
        const int index = m_pages.IndexOf(*page);
        if (index >= 0) {
            m_pages.m_pages.erase(m_pages.m_pages.begin() + index);
            m_textSubscriptions.erase(m_textSubscriptions.begin() + index);
            page->Show();
            int selected = m_selectedIndex;
            bool changed = false;
            // For example, with pages A, B and C and C selected (2), removing A leaves C selected
            // at index 1 with no event. Removing C instead selects min(2, 1) = 1, the new last
            // page B.
            if (index < selected) {
                --selected;  // the same page stays selected at its new index
                m_selectedIndex = selected;
            } else if (index == selected) {
                changed = true;
                selected = std::min(selected, m_pages.Count() - 1);
                m_selectedIndex = -2;  // force the change through Select
            }
            SyncTabs();
            if (changed) Select(selected, true);
            else PlacePages();
        }
    }
    Control::OnControlRemoved(e);
}

void TabControl::OnLayout(LayoutEventArgs& e) {
    Control::OnLayout(e);
    PlacePages();
}

void TabControl::OnFontChanged(EventArgs& e) {
    if (m_native->bar) m_native->bar->setFont(Internal::ToQFont(Font()));
    if (m_native->host) m_native->host->UpdateGeometry();
    Control::OnFontChanged(e);
}

void TabControl::OnSelectedIndexChanged(EventArgs& e) { SelectedIndexChanged.Raise(this, e); }

}  // namespace Toolkit
