#pragma once
// A row of a list view: its texts (the item's own text is the first sub-item), check and selection
// state, image and tag. Items are shared objects: a row can be taken out of a list and put back
// (sorting, reordering) without being rebuilt. An item belongs to at most one list view at a time.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "Toolkit/Geometry.h"
#include "Toolkit/Object.h"

namespace Toolkit {

class ListView;
namespace Internal {
struct ListViewParts;
}
class ListViewItem;

class ListViewSubItem {
public:
    const std::string& Text() const { return m_text; }
    void SetText(const std::string& text);

private:
    friend class ListViewItem;
    ListViewItem* m_owner = nullptr;
    std::string m_text;
};

class ListViewItem : public Object {
public:
    ListViewItem();
    explicit ListViewItem(const std::string& text, int imageIndex = -1);
    explicit ListViewItem(const std::vector<std::string>& texts, int imageIndex = -1);
    ListViewItem(const ListViewItem&) = delete;
    ListViewItem& operator=(const ListViewItem&) = delete;

    // The cells of the row, the first being the item's own text. There is always at least one.
    class SubItemCollection {
    public:
        int Count() const { return int(m_items.size()); }
        ListViewSubItem& operator[](int index) const;  // ArgumentOutOfRangeException("index")
        ListViewSubItem& Add(const std::string& text);
        void RemoveAt(int index);  // the first cannot be removed (ArgumentOutOfRangeException "index")
        // Keeps only the first, emptied.
        void Clear();

    private:
        friend class ListViewItem;
        explicit SubItemCollection(ListViewItem& owner) : m_owner(owner) {}
        ListViewItem& m_owner;
        std::vector<std::unique_ptr<ListViewSubItem>> m_items;
    };
    SubItemCollection& SubItems() { return m_subItems; }
    const SubItemCollection& SubItems() const { return m_subItems; }

    const std::string& Text() const { return m_subItems[0].Text(); }
    void SetText(const std::string& text) { m_subItems[0].SetText(text); }
    // The text of a column's cell; empty past the last sub-item.
    std::string CellText(int column) const;
    // In a list view this raises its ItemCheck (which may veto or change the value) and ItemChecked.
    bool Checked() const { return m_checked; }
    void SetChecked(bool value);
    bool Selected() const { return m_selected; }
    void SetSelected(bool value);
    // The row with the keyboard focus (the current row).
    bool Focused() const;
    void SetFocused(bool value);
    // Index into the list view's SmallImageList; -1 for none.
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index);
    const std::any& Tag() const { return m_tag; }
    void SetTag(std::any tag) { m_tag = std::move(tag); }
    // Position in its list view; -1 when in none.
    int Index() const { return m_index; }
    Toolkit::ListView* ListView() const { return m_listView; }
    // The row's rectangle in the list view's client coordinates (empty when in none).
    Rectangle Bounds() const;
    void EnsureVisible();

private:
    friend class ListView;
    friend struct Internal::ListViewParts;
    friend class ListViewSubItem;
    void Changed();

    SubItemCollection m_subItems;
    bool m_checked = false;
    bool m_selected = false;
    int m_imageIndex = -1;
    std::any m_tag;
    Toolkit::ListView* m_listView = nullptr;
    int m_index = -1;
};

}  // namespace Toolkit
