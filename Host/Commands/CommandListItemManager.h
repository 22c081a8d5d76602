#pragma once
// What a service shows of its command targets in the command tray's list: the columns, one row per
// target (texts and thumbnail), how a column sorts, and where the header's state is kept.
//
// The default columns are the name, the date and the file size; all three sort. OrderType of a
// column is 0 for a column that does not sort, 2 ascending, 3 descending, and 1 for a sortable
// column not sorted yet. Compare orders two targets by the column set last.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Host/Media/MediaObjectBase.h"
#include "Toolkit/ColumnHeader.h"
#include "Toolkit/ImageList.h"
#include "Toolkit/ListViewItem.h"
#include "Toolkit/Object.h"

namespace Host {

using ColumnSortType = int;

class CommandListItemManager : public Toolkit::Object {
public:
    static constexpr ColumnSortType NoSort = 0;
    static constexpr ColumnSortType Unsorted = 1;
    static constexpr ColumnSortType Ascending = 2;
    static constexpr ColumnSortType Descending = 3;

    CommandListItemManager();
    ~CommandListItemManager() override;
    CommandListItemManager(const CommandListItemManager&) = delete;
    CommandListItemManager& operator=(const CommandListItemManager&) = delete;

    // The columns, created once; a list view adds them as they are (after clearing its own).
    const std::vector<std::shared_ptr<Toolkit::ColumnHeader>>& Headers() const { return m_headers; }

    // A new row for the object; its thumbnail, when there is one already, goes into images.
    virtual std::shared_ptr<Toolkit::ListViewItem> CreateListViewItem(const MediaObjectPtr& obj, Toolkit::ImageList& images);
    virtual void UpdateListViewItemText(const MediaObjectPtr& obj, Toolkit::ListViewItem& row);
    // Puts the object's current thumbnail into images (reusing the row's entry) and onto the row.
    virtual void UpdateListViewItemImage(const MediaObjectPtr& obj, Toolkit::ListViewItem& row, Toolkit::ImageList& images);

    // By header (one of Headers()); 0 for a foreign header. Setting makes that column the sort key.
    ColumnSortType OrderType(const Toolkit::ColumnHeader& header) const;
    void SetOrderType(const Toolkit::ColumnHeader& header, ColumnSortType value);
    // "a before b" by the sort column (by nothing before a column was set: all equal).
    bool Compare(const MediaObjectPtr& a, const MediaObjectPtr& b) const;

    // The column widths and the sort column as one line, handed to the sink set here; restored by
    // RestoreHeaderState (malformed text is ignored).
    void SetHeaderStateSink(std::function<void(const std::string&)> sink) { m_sink = std::move(sink); }
    virtual void SaveHeaderState();
    std::string HeaderState() const;
    void RestoreHeaderState(const std::string& state);

    // The cell texts of a row: name, date, size.
    static std::vector<std::string> RowTexts(const MediaObjectBase& obj);

private:
    // What each image of a list was made from (the thumbnail's identity) and the copy put there.
    struct ImageSource {
        std::uint64_t id = 0;
        std::uint64_t generation = 0;
        std::weak_ptr<Toolkit::Bitmap> copy;
    };
    std::unordered_map<const Toolkit::ImageList*, std::vector<ImageSource>> m_imageSources;
    std::vector<std::shared_ptr<Toolkit::ColumnHeader>> m_headers;
    std::unordered_map<const Toolkit::ColumnHeader*, ColumnSortType> m_orderTypes;
    int m_sortColumn = -1;
    std::function<void(const std::string&)> m_sink;
};

}  // namespace Host
