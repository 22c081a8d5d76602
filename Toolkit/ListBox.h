#pragma once
// A list of text items, one column, wrapping Qt's list view over our own model. Items can be drawn
// by the owner (DrawItem), all of one height or each of its own (MeasureItem), which is how checked
// multi-line lists are built.
#include <memory>
#include <string>
#include <vector>

#include "Toolkit/HostedControl.h"
#include "Toolkit/ListBoxEventArgs.h"
#include "Toolkit/BorderStyle.h"

namespace Toolkit {

namespace Internal {
struct ListBoxParts;
}

enum class SelectionMode { None = 0, One = 1, MultiSimple = 2, MultiExtended = 3 };

class ListBox : public HostedControl {
public:
    static constexpr int NoMatches = -1;

    ListBox();
    ~ListBox() override;
    using HostedControl::Dispose;

    class ObjectCollection {
    public:
        int Count() const { return int(m_owner.m_items.size()); }
        bool Empty() const { return m_owner.m_items.empty(); }
        const std::string& operator[](int index) const;  // ArgumentOutOfRangeException("index")
        void Set(int index, const std::string& text);
        int Add(const std::string& text);  // returns the new index
        void AddRange(const std::vector<std::string>& texts);
        void Insert(int index, const std::string& text);
        void RemoveAt(int index);
        void Clear();
        int IndexOf(const std::string& text) const;

    private:
        friend class ListBox;
        explicit ObjectCollection(ListBox& owner) : m_owner(owner) {}
        ListBox& m_owner;
    };
    ObjectCollection& Items() { return m_itemCollection; }
    const ObjectCollection& Items() const { return m_itemCollection; }

    Toolkit::DrawMode DrawMode() const { return m_drawMode; }
    void SetDrawMode(Toolkit::DrawMode mode);
    // Height of every item unless they are measured (OwnerDrawVariable). 1..255 (ArgumentOutOfRangeException "value").
    int ItemHeight() const { return m_itemHeight; }
    void SetItemHeight(int value);
    Toolkit::SelectionMode SelectionMode() const { return m_selectionMode; }
    void SetSelectionMode(Toolkit::SelectionMode mode);
    Toolkit::BorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(Toolkit::BorderStyle style);

    // The selected item (the lowest one when several are); -1 for none. Setting -1 clears the
    // selection; other values out of range throw ArgumentOutOfRangeException("value").
    int SelectedIndex() const;
    void SetSelectedIndex(int index);
    std::vector<int> SelectedIndices() const;  // ascending
    bool GetSelected(int index) const;
    void SetSelected(int index, bool value);
    void ClearSelected();

    // The first item shown at the top; setting it scrolls.
    int TopIndex() const;
    void SetTopIndex(int index);
    // The item at the client point, or NoMatches.
    int IndexFromPoint(Point point) const;
    int IndexFromPoint(int x, int y) const { return IndexFromPoint(Point{x, y}); }
    // The item's rectangle in client coordinates (ArgumentOutOfRangeException "index").
    Rectangle GetItemRectangle(int index) const;
    // First item that starts with the text, ignoring case; NoMatches when none.
    int FindString(const std::string& text) const;
    // Measures (OwnerDrawVariable) and draws every item again, e.g. after their look changed.
    void RefreshItems();
    void BeginUpdate();
    void EndUpdate();

    Event<EventArgs> SelectedIndexChanged;
    Event<DrawItemEventArgs> DrawItem;
    Event<MeasureItemEventArgs> MeasureItem;

protected:
    virtual void OnSelectedIndexChanged(EventArgs& e);
    virtual void OnDrawItem(DrawItemEventArgs& e);
    virtual void OnMeasureItem(MeasureItemEventArgs& e);
    void Dispose(bool disposing) override;

private:
    friend struct Internal::ListBoxParts;
    void CheckIndex(int index, const char* name) const;

    ObjectCollection m_itemCollection{*this};
    std::vector<std::string> m_items;
    Toolkit::DrawMode m_drawMode = Toolkit::DrawMode::Normal;
    int m_itemHeight = 13;
    Toolkit::SelectionMode m_selectionMode = Toolkit::SelectionMode::One;
    Toolkit::BorderStyle m_borderStyle = Toolkit::BorderStyle::Fixed3D;
    int m_updateDepth = 0;
    std::unique_ptr<Internal::ListBoxParts> m_parts;
};

}  // namespace Toolkit
