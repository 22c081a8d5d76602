#pragma once
// A list of rows in columns (the details view of the platform's list view), wrapping Qt's tree
// view over a flat model of our items. Rows are laid out by the view itself, so ten thousand rows
// cost no widgets and every per-row question (index, check, selection, hit test) is O(1).
//
//   auto& list = form.Controls().Add(std::make_unique<ListView>());
//   list.Columns().Add("Name", 120);
//   list.SetCheckBoxes(true);
//   list.Items().Add(std::make_shared<ListViewItem>(std::vector<std::string>{"a.jpg", "12 KB"}));
//
// Checks go through ItemCheck (which may change the new value) and then ItemChecked, whether the
// user clicked a check box, pressed Space, or code set ListViewItem::SetChecked.
// With OwnerDraw, the column headers are painted by DrawColumnHeader; rows keep the platform look.
#include <memory>
#include <vector>

#include "Toolkit/ColumnHeader.h"
#include "Toolkit/HostedControl.h"
#include "Toolkit/ListViewEventArgs.h"
#include "Toolkit/ListViewInsertionMark.h"
#include "Toolkit/ListViewItem.h"

namespace Toolkit {

class ImageList;

namespace Internal {
struct ListViewParts;
}

class ListView : public HostedControl {
public:
    ListView();
    ~ListView() override;
    using HostedControl::Dispose;

    class ItemCollection {
    public:
        int Count() const { return int(m_owner.m_items.size()); }
        bool Empty() const { return m_owner.m_items.empty(); }
        ListViewItem& operator[](int index) const;  // ArgumentOutOfRangeException("index")
        const std::shared_ptr<ListViewItem>& At(int index) const;
        // An item already in a list view is refused (ArgumentException "item"); null too.
        ListViewItem& Add(std::shared_ptr<ListViewItem> item);
        ListViewItem& Add(const std::string& text, int imageIndex = -1);
        void AddRange(const std::vector<std::shared_ptr<ListViewItem>>& items);
        ListViewItem& Insert(int index, std::shared_ptr<ListViewItem> item);
        void Remove(ListViewItem& item);  // nothing when it is not in this list
        void RemoveAt(int index);
        void Clear();
        int IndexOf(const ListViewItem& item) const;
        bool Contains(const ListViewItem& item) const { return IndexOf(item) >= 0; }

    private:
        friend class ListView;
        explicit ItemCollection(ListView& owner) : m_owner(owner) {}
        ListView& m_owner;
    };

    class ColumnCollection {
    public:
        int Count() const { return int(m_owner.m_columns.size()); }
        ColumnHeader& operator[](int index) const;  // ArgumentOutOfRangeException("index")
        // A column already in a list view is refused (ArgumentException "column").
        ColumnHeader& Add(std::shared_ptr<ColumnHeader> column);
        ColumnHeader& Add(const std::string& text, int width = 60, HorizontalAlignment align = HorizontalAlignment::Left);
        void RemoveAt(int index);
        void Clear();

    private:
        friend class ListView;
        explicit ColumnCollection(ListView& owner) : m_owner(owner) {}
        ListView& m_owner;
    };

    ItemCollection& Items() { return m_itemCollection; }
    const ItemCollection& Items() const { return m_itemCollection; }
    ColumnCollection& Columns() { return m_columnCollection; }
    const ColumnCollection& Columns() const { return m_columnCollection; }

    // ---- appearance and behaviour ----
    bool CheckBoxes() const { return m_checkBoxes; }
    void SetCheckBoxes(bool value);
    // Selection highlighted across the whole row (otherwise only the first cell), and clicks on
    // any cell select the row.
    bool FullRowSelect() const { return m_fullRowSelect; }
    void SetFullRowSelect(bool value);
    // Whether the selection disappears while the list does not have the focus.
    bool HideSelection() const { return m_hideSelection; }
    void SetHideSelection(bool value);
    bool MultiSelect() const { return m_multiSelect; }
    void SetMultiSelect(bool value);
    bool OwnerDraw() const { return m_ownerDraw; }
    void SetOwnerDraw(bool value);
    // Not owned: the image list must outlive its use here (or be unset first).
    ImageList* SmallImageList() const { return m_smallImageList; }
    void SetSmallImageList(ImageList* list);
    ListViewInsertionMark& InsertionMark() { return m_insertionMark; }
    const ListViewInsertionMark& InsertionMark() const { return m_insertionMark; }

    // ---- selection and focus ----
    // Ascending row indices.
    std::vector<int> SelectedIndices() const;
    std::vector<ListViewItem*> SelectedItems() const;
    std::vector<int> CheckedIndices() const;
    std::vector<ListViewItem*> CheckedItems() const;
    ListViewItem* FocusedItem() const;
    void SetFocusedItem(ListViewItem* item);

    // ---- geometry ----
    // The row at the client point, or null (the header strip and the space below the rows hold none).
    ListViewItem* GetItemAt(int x, int y) const;
    // The first row shown at the top; null when empty. Setting it scrolls that row to the top.
    ListViewItem* TopItem() const;
    void SetTopItem(ListViewItem* item);
    void EnsureVisible(int index);  // ArgumentOutOfRangeException("index")
    // The row's rectangle in client coordinates (all columns).
    Rectangle GetItemRect(int index) const;  // ArgumentOutOfRangeException("index")
    // Height of the header strip (0 when hidden).
    int HeaderHeight() const;

    // Suspends repainting while many rows change; calls nest.
    void BeginUpdate();
    void EndUpdate();

    // ---- events ----
    Event<ItemCheckEventArgs> ItemCheck;
    Event<ItemCheckedEventArgs> ItemChecked;
    Event<EventArgs> SelectedIndexChanged;
    Event<ColumnClickEventArgs> ColumnClick;
    Event<ColumnWidthChangedEventArgs> ColumnWidthChanged;
    Event<ItemDragEventArgs> ItemDrag;
    Event<DrawListViewColumnHeaderEventArgs> DrawColumnHeader;

protected:
    virtual void OnItemCheck(ItemCheckEventArgs& e);
    virtual void OnItemChecked(ItemCheckedEventArgs& e);
    virtual void OnSelectedIndexChanged(EventArgs& e);
    virtual void OnColumnClick(ColumnClickEventArgs& e);
    virtual void OnColumnWidthChanged(ColumnWidthChangedEventArgs& e);
    virtual void OnItemDrag(ItemDragEventArgs& e);
    virtual void OnDrawColumnHeader(DrawListViewColumnHeaderEventArgs& e);
    void Dispose(bool disposing) override;

private:
    friend class ListViewItem;
    friend class ColumnHeader;
    friend class ListViewInsertionMark;
    friend struct Internal::ListViewParts;

    void InsertItems(int index, const std::vector<std::shared_ptr<ListViewItem>>& items);
    void RemoveItems(int first, int count);
    void Renumber(int from);
    void ItemChanged(const ListViewItem& item);
    void ColumnChanged(const ColumnHeader& column);
    void ColumnsChanged();
    // Runs ItemCheck / ItemChecked for a check requested by the user or by code.
    void RequestCheck(ListViewItem& item, bool value);
    void SelectItem(ListViewItem& item, bool value);
    bool IsFocusedItem(const ListViewItem& item) const;
    Rectangle ItemBounds(const ListViewItem& item) const;
    void RepaintRows();

    ItemCollection m_itemCollection{*this};
    ColumnCollection m_columnCollection{*this};
    std::vector<std::shared_ptr<ListViewItem>> m_items;
    std::vector<std::shared_ptr<ColumnHeader>> m_columns;
    ListViewInsertionMark m_insertionMark{*this};
    bool m_checkBoxes = false;
    bool m_fullRowSelect = false;
    bool m_hideSelection = true;
    bool m_multiSelect = true;
    bool m_ownerDraw = false;
    ImageList* m_smallImageList = nullptr;
    Subscription m_imageListChanged;
    int m_updateDepth = 0;
    std::unique_ptr<Internal::ListViewParts> m_parts;
};

}  // namespace Toolkit
