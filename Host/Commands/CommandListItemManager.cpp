/*
 * Connects media objects to a three-column list view of name, date and size. It builds row texts,
 * fills or refreshes rows and their images, compares rows by the one sorted column, and saves or
 * restores column widths and sort state as one text line. Images are copied into each image list
 * at that list's size and recorded per list and index by the thumbnail's id and generation, so an
 * unchanged thumbnail is not copied again. Sort state lives in m_orderTypes, keyed by header
 * address, and in m_sortColumn; SetOrderType writes both, and Compare and HeaderState read them.
 */
#include "Host/Commands/CommandListItemManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <sstream>

#include "Toolkit/Bitmap.h"

namespace Host {

namespace {

std::string FormatDate(MediaObjectBase::Clock::time_point t) {
    std::time_t tt = MediaObjectBase::Clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    char buffer[32];
    // Local time in a 16-character form such as 2024/04/01 12:00, which fits the 32-byte buffer.
    std::strftime(buffer, sizeof buffer, "%Y/%m/%d %H:%M", &tm);
    return buffer;
}

std::string FormatSize(const MediaObjectBase& obj) {
    auto size = obj.StoredSize();
    if (!size) return {};
    char buffer[32];
    // Rounds up to whole KB: 1 byte shows as 1 KB and 2049 bytes as 3 KB. An object without a size
    // gets an empty cell.
    std::snprintf(buffer, sizeof buffer, "%llu KB", static_cast<unsigned long long>((*size + 1023) / 1024));
    return buffer;
}

}  // namespace

CommandListItemManager::CommandListItemManager() {
    m_headers.push_back(std::make_shared<Toolkit::ColumnHeader>("名前", 150));
    m_headers.push_back(std::make_shared<Toolkit::ColumnHeader>("日付", 110));
    m_headers.push_back(std::make_shared<Toolkit::ColumnHeader>("サイズ", 70, Toolkit::HorizontalAlignment::Right));
    // Each header starts Unsorted; a header missing from this map reports NoSort.
    for (const auto& h : m_headers) m_orderTypes[h.get()] = Unsorted;
}

CommandListItemManager::~CommandListItemManager() = default;

std::vector<std::string> CommandListItemManager::RowTexts(const MediaObjectBase& obj) {
    return {obj.DisplayName(), FormatDate(obj.Date()), FormatSize(obj)};
}

std::shared_ptr<Toolkit::ListViewItem> CommandListItemManager::CreateListViewItem(const MediaObjectPtr& obj,
                                                                                  Toolkit::ImageList& images) {
    auto row = std::make_shared<Toolkit::ListViewItem>(RowTexts(*obj));
    UpdateListViewItemImage(obj, *row, images);
    return row;
}

void CommandListItemManager::UpdateListViewItemText(const MediaObjectPtr& obj, Toolkit::ListViewItem& row) {
    if (!obj) return;
    auto texts = RowTexts(*obj);
    for (int i = 0; i < int(texts.size()); ++i) {
        // Existing sub-items are overwritten and missing ones appended; any extra sub-items are
        // left as they are.
        if (i < row.SubItems().Count())
            row.SubItems()[i].SetText(texts[i]);
        else
            row.SubItems().Add(texts[i]);
    }
}

void CommandListItemManager::UpdateListViewItemImage(const MediaObjectPtr& obj, Toolkit::ListViewItem& row,
                                                     Toolkit::ImageList& images) {
    // An object without a thumbnail source keeps whatever image its row has.
    if (!obj || !obj->ThumbnailSource()) return;
    auto picture = obj->ThumbnailSource()->CurrentThumbnail();
    // If no thumbnail is current, one is requested; if that also gives nothing, the row is left
    // unchanged.
    if (!picture) picture = obj->ThumbnailSource()->RequestThumbnail();
    if (!picture) return;
    // One record list per image list, indexed the same way as that list's images.
    std::vector<ImageSource>& sources = m_imageSources[&images];
    int index = row.ImageIndex();
    const bool shown = index >= 0 && index < images.Count();
    // The copy is skipped when the slot's record matches this thumbnail's id and generation and
    // the image list still holds that same copy.
    if (shown && std::size_t(index) < sources.size()) {
        const ImageSource& source = sources[std::size_t(index)];
        if (source.id == picture->Id() && source.generation == picture->Generation() &&
            images.Original(index) == source.copy.lock())
            return;
    }
    // The list keeps a copy at its own size, not the thumbnail: a row registered long ago must not
    // hold a whole thumbnail in memory (the grid lets go of the ones out of sight).
    std::shared_ptr<Toolkit::Bitmap> copy =
        picture->GetSize() == images.ImageSize() ? picture->Clone() : picture->Scaled(images.ImageSize());
    // A valid index reuses its slot; otherwise the copy is appended and the row is pointed at the
    // new index.
    if (shown) {
        images.Set(index, copy);
    } else {
        index = images.Add(copy);
        row.SetImageIndex(index);
    }
    // The record list grows to cover the index just used, even if earlier slots were filled by
    // others.
    if (sources.size() <= std::size_t(index)) sources.resize(std::size_t(index) + 1);
    sources[std::size_t(index)] = {picture->Id(), picture->Generation(), copy};
}

ColumnSortType CommandListItemManager::OrderType(const Toolkit::ColumnHeader& header) const {
    auto it = m_orderTypes.find(&header);
    return it == m_orderTypes.end() ? NoSort : it->second;
}

void CommandListItemManager::SetOrderType(const Toolkit::ColumnHeader& header, ColumnSortType value) {
    auto it = m_orderTypes.find(&header);
    // Headers this manager did not create are ignored.
    if (it == m_orderTypes.end()) return;
    it->second = value;
    // The header just set becomes the sort column; other headers keep their stored order types.
    for (int i = 0; i < int(m_headers.size()); ++i)
        if (m_headers[i].get() == &header) m_sortColumn = i;
}

bool CommandListItemManager::Compare(const MediaObjectPtr& a, const MediaObjectPtr& b) const {
    // Returning false for equal, unsorted or null inputs leaves rows in their current order.
    if (m_sortColumn < 0 || !a || !b) return false;
    ColumnSortType order = OrderType(*m_headers[m_sortColumn]);
    if (order != Ascending && order != Descending) return false;
    // Descending swaps the operands instead of negating the test, so equal keys still compare
    // false.
    const MediaObjectBase& x = order == Ascending ? *a : *b;
    const MediaObjectBase& y = order == Ascending ? *b : *a;
    switch (m_sortColumn) {
        case 0: return x.DisplayName() < y.DisplayName();
        case 1: return x.Date() < y.Date();
        // Columns from index 2 on compare sizes, with a missing size counted as 0.
        default: return x.StoredSize().value_or(0) < y.StoredSize().value_or(0);
    }
}

std::string CommandListItemManager::HeaderState() const {
    std::ostringstream out;
    // Format: the widths separated by commas, then ";column;order", for example "150,110,70;-1;0"
    // when nothing is sorted.
    for (std::size_t i = 0; i < m_headers.size(); ++i) out << (i ? "," : "") << m_headers[i]->Width();
    const ColumnSortType order = m_sortColumn >= 0 ? OrderType(*m_headers[m_sortColumn]) : NoSort;
    if (order == Ascending || order == Descending)
        out << ";" << m_sortColumn << ";" << order;
    else
        out << ";-1;0";
    return out.str();
}

void CommandListItemManager::SaveHeaderState() {
    // Without a sink the state is dropped.
    if (m_sink) m_sink(HeaderState());
}

void CommandListItemManager::RestoreHeaderState(const std::string& state) {
    std::vector<int> widths;
    int sortColumn = -1;
    int order = 0;
    std::istringstream in(state);
    std::string part;
    // An empty state has no first part and changes nothing.
    if (!std::getline(in, part, ';')) return;
    std::istringstream widthsIn(part);
    std::string w;
    try {
        while (std::getline(widthsIn, w, ',')) widths.push_back(std::stoi(w));
        if (std::getline(in, part, ';')) sortColumn = std::stoi(part);
        if (std::getline(in, part, ';')) order = std::stoi(part);
    } catch (const std::exception&) {
        return;
    }
    // A damaged line is ignored as a whole.
    if (widths.size() != m_headers.size()) return;
    for (int w : widths)
        if (w < 0 || w > 2000) return;
    const bool sorted = sortColumn >= 0 && sortColumn < int(m_headers.size()) && (order == Ascending || order == Descending);
    // Only a valid sort or the exact unsorted marker "-1;0" is accepted; a line without sort parts
    // keeps -1 and 0 and counts as unsorted.
    if (!sorted && !(sortColumn == -1 && order == 0)) return;
    // Widths are applied only after every check has passed, so a rejected line changes nothing.
    for (std::size_t i = 0; i < widths.size(); ++i) m_headers[i]->SetWidth(widths[i]);
    if (sorted) SetOrderType(*m_headers[sortColumn], order);
}

}  // namespace Host
