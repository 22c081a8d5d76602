/*
 * Keeps the items as shared pointers in display order and reports each change to the owning view.
 * Add reports after the item is appended. Every removal path (Remove, RemoveAll, RemoveAt,
 * RemoveRange, Clear) goes through RemoveAtCore, which reports after erasing, passing the index
 * the item had. The view pointer is set once, at construction.
 */
#include "CommonControls/Controls/ImageListViewItemList.h"

#include "CommonControls/Controls/ImageListView.h"
#include "Toolkit/Exceptions.h"

namespace CommonControls {

ImageListViewItemList::ImageListViewItemList(ImageListView* listView) : m_listView(listView) {
    if (!listView) throw Toolkit::ArgumentNullException("listView");
}

const ImageListViewItemPtr& ImageListViewItemList::operator[](int index) const {
    if (index < 0 || index >= Count()) throw Toolkit::ArgumentOutOfRangeException("index");
    return m_items[std::size_t(index)];
}

// Matches by pointer identity, not by content; since Add rejects null, a null argument gives -1.
int ImageListViewItemList::IndexOf(const ImageListViewItem* item) const {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].get() == item) return int(i);
    }
    return -1;
}

// The item is already in the list when the view is told, so the view's handler sees it in Count
// and IndexOf.
void ImageListViewItemList::Add(ImageListViewItemPtr item) {
    if (!item) throw Toolkit::ArgumentNullException("item");
    m_items.push_back(item);
    m_listView->OnItemAdded(*item);
}

void ImageListViewItemList::AddRange(const std::vector<ImageListViewItemPtr>& collection) {
    for (const ImageListViewItemPtr& item : collection) Add(item);
}

bool ImageListViewItemList::Remove(const ImageListViewItem* item) {
    const int index = IndexOf(item);
    if (index < 0) return false;
    RemoveAtCore(index);
    return true;
}

int ImageListViewItemList::RemoveAll(const std::function<bool(const ImageListViewItem&)>& match) {
    int removed = 0;
    // i only advances on a miss, because after a removal the next item has moved into slot i. For
    // A,B,C with A and B matching: A goes at 0, B (now at 0) goes at 0, then C is kept.
    for (int i = 0; i < Count();) {
        if (match(*m_items[std::size_t(i)])) {
            RemoveAtCore(i);
            ++removed;
        } else {
            ++i;
        }
    }
    return removed;
}

void ImageListViewItemList::RemoveAt(int index) {
    if (index < 0 || index >= Count()) throw Toolkit::ArgumentOutOfRangeException("index");
    RemoveAtCore(index);
}

void ImageListViewItemList::RemoveRange(int index, int count) {
    if (index < 0 || index >= Count()) throw Toolkit::ArgumentOutOfRangeException("index");
    // Removing at the same index count times takes index..index+count-1 in order, each reported
    // with the same index. Index must lie inside the list even when count is 0.
    if (count < 0 || index + count > Count()) throw Toolkit::ArgumentOutOfRangeException("count");
    for (int i = 0; i < count; ++i) RemoveAtCore(index);
}

// Removes from the front, so each removal is reported with index 0.
void ImageListViewItemList::Clear() {
    while (!m_items.empty()) Remove(m_items.front().get());
}

void ImageListViewItemList::RemoveAtCore(int index) {
    // The caller may hold the only other reference; keep the item alive through the report.
    ImageListViewItemPtr item = m_items[std::size_t(index)];
    m_items.erase(m_items.begin() + index);
    // Reported after the erase, so the view sees the list without the item.
    m_listView->OnItemRemoved(*item, index);
}

}  // namespace CommonControls
