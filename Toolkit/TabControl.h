#pragma once
// A stock tab control: a row of tabs (the platform's tab bar) over the selected TabPage, which fills
// the rest; the other pages are hidden. Pages are child controls; TabPages() lists them in tab order.
//
// SelectedIndex is -1 exactly when there are no pages. Adding the first page selects it; removing the
// selected page selects the one that took its place (or the new last page). SelectedIndexChanged is
// raised for every change of the selection, by code, by a click on a tab or by keys.
#include <memory>
#include <vector>

#include "Toolkit/Control.h"
#include "Toolkit/TabPage.h"

namespace Toolkit {

class TabControl;

class TabPageCollection {
public:
    explicit TabPageCollection(TabControl& owner) : m_owner(owner) {}
    TabPageCollection(const TabPageCollection&) = delete;
    TabPageCollection& operator=(const TabPageCollection&) = delete;

    // Takes ownership; appends the page. ArgumentNullException("value") for null.
    TabPage& Add(std::unique_ptr<TabPage> page);
    TabPage& Add(const std::string& text) { return Add(std::make_unique<TabPage>(text)); }
    // Gives the page back (null if it is not one of these pages).
    std::unique_ptr<TabPage> Remove(TabPage& page);
    std::unique_ptr<TabPage> RemoveAt(int index);
    void Clear();
    int Count() const { return int(m_pages.size()); }
    TabPage& operator[](int index) const;  // ArgumentOutOfRangeException("index")
    int IndexOf(const TabPage& page) const;

private:
    friend class TabControl;
    TabControl& m_owner;
    std::vector<TabPage*> m_pages;
};

class TabControl : public Control {
public:
    TabControl();
    ~TabControl() override;
    using Control::Dispose;

    TabPageCollection& TabPages() { return m_pages; }
    const TabPageCollection& TabPages() const { return m_pages; }
    int SelectedIndex() const { return m_selectedIndex; }
    // ArgumentOutOfRangeException("value") below -1; an index past the pages selects nothing new.
    void SetSelectedIndex(int value);
    TabPage* SelectedTab() const;
    void SetSelectedTab(TabPage& page);
    int TabCount() const { return m_pages.Count(); }
    // Where the selected page goes: the client area below the tabs.
    Rectangle DisplayRectangle() const override;

    Event<EventArgs> SelectedIndexChanged;

protected:
    virtual void OnSelectedIndexChanged(EventArgs& e);
    void OnControlAdded(ControlEventArgs& e) override;
    void OnControlRemoved(ControlEventArgs& e) override;
    void OnLayout(LayoutEventArgs& e) override;
    void OnFontChanged(EventArgs& e) override;
    void Dispose(bool disposing) override;

private:
    struct Native;
    void Select(int index, bool raise);
    void PlacePages();
    void SyncTabs();
    int TabBarHeight() const;

    TabPageCollection m_pages;
    int m_selectedIndex = -1;
    std::vector<Subscription> m_textSubscriptions;
    std::unique_ptr<Native> m_native;
};

}  // namespace Toolkit
