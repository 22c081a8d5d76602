#pragma once
// The items of an ImageListView, in display order. Every addition and removal is reported to the
// view (which fits the picture, moves the focus, updates the scroll range and repaints).
#include <functional>
#include <vector>

#include "CommonControls/Controls/ImageListViewItem.h"

namespace CommonControls {

class ImageListView;

class ImageListViewItemList {
public:
    // Null throws ArgumentNullException("listView").
    explicit ImageListViewItemList(ImageListView* listView);
    ImageListViewItemList(const ImageListViewItemList&) = delete;
    ImageListViewItemList& operator=(const ImageListViewItemList&) = delete;

    int Count() const { return int(m_items.size()); }
    // ArgumentOutOfRangeException("index") outside the list.
    const ImageListViewItemPtr& operator[](int index) const;
    int IndexOf(const ImageListViewItem* item) const;  // -1 when absent
    bool Contains(const ImageListViewItem* item) const { return IndexOf(item) >= 0; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    // Null throws ArgumentNullException("item").
    void Add(ImageListViewItemPtr item);
    // Add for each, in order; a null element throws ArgumentNullException("item") after the ones
    // before it were added.
    void AddRange(const std::vector<ImageListViewItemPtr>& collection);
    // Removes the first occurrence; whether something was removed.
    bool Remove(const ImageListViewItem* item);
    // Removes every item the predicate holds for, each reported with the index it had when removed.
    int RemoveAll(const std::function<bool(const ImageListViewItem&)>& match);
    // ArgumentOutOfRangeException("index").
    void RemoveAt(int index);
    // ArgumentOutOfRangeException("index") when index is not within the list, "count" when count is
    // negative or runs past the end.
    void RemoveRange(int index, int count);
    void Clear();

private:
    void RemoveAtCore(int index);

    ImageListView* m_listView;
    std::vector<ImageListViewItemPtr> m_items;
};

}  // namespace CommonControls
