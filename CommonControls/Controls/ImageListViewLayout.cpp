/*
 * Window-free arithmetic on ImageListViewMetrics, where the scroll value counts rows, not pixels.
 * CellSize is the base for CellBounds, ImageBounds, IndexAt and Grid, so changing it moves drawing
 * and hit testing together. Grid gives the columns and fully visible rows. ScrollRange turns the
 * item count into a row range for the scroll bar. FittedSize is separate: it only decides the
 * bitmap scaling.
 */
#include "CommonControls/Controls/ImageListViewLayout.h"

#include <algorithm>

namespace CommonControls {

Toolkit::Size ImageListViewLayout::CellSize(const ImageListViewMetrics& m) {
    return {m.ItemImageSize.Width + 2 * m.SelectionLineWidth + m.ItemMargin.Horizontal(),
            m.ItemImageSize.Height + 2 * m.SelectionLineWidth + m.ItemMargin.Vertical()};
}

ImageListViewGrid ImageListViewLayout::Grid(const ImageListViewMetrics& m, Toolkit::Size clientSize, int scrollBarWidth) {
    const Toolkit::Size cell = CellSize(m);
    // The scroll bar width is always subtracted, whether or not the bar is needed.
    const int availableWidth = clientSize.Width - scrollBarWidth - m.ClientPadding.Left - m.ClientPadding.Right;
    // The bottom padding is not taken off: a partly visible last row still shows.
    const int availableHeight = clientSize.Height - m.ClientPadding.Top;
    ImageListViewGrid grid;
    // Too little room still yields one column. Example: width 200, less 15 for the bar, less 2+2
    // padding, leaves 181; 181 / 40 = 4 columns.
    grid.Columns = cell.Width > 0 ? std::max(availableWidth / cell.Width, 1) : 1;
    grid.Rows = cell.Height > 0 ? std::max(availableHeight / cell.Height, 1) : 1;
    return grid;
}

ImageListViewScrollRange ImageListViewLayout::ScrollRange(int itemCount, int columns, int largeChange) {
    // Ceiling division: 9 items in 4 columns give (8 + 4) / 4 = 3 rows, so Maximum 2. A
    // largeChange of 5 is cut to Page 3, making HighestValue 0.
    const int rows = itemCount > 0 ? (itemCount - 1 + columns) / columns : 0;
    ImageListViewScrollRange range;
    range.Maximum = std::max(rows - 1, 0);
    range.Page = std::min(largeChange, range.Maximum + 1);
    return range;
}

Toolkit::Rectangle ImageListViewLayout::CellBounds(const ImageListViewMetrics& m, int columns, int index, int scrollValue) {
    const Toolkit::Size cell = CellSize(m);
    // Rows above the scroll value get a negative Y. Index 5 in 4 columns at scroll 1 is column 1,
    // row 0 on screen: (2 + 40, 2).
    const int column = index % columns;
    const int row = index / columns;
    return {m.ClientPadding.Left + column * cell.Width, m.ClientPadding.Top + (row - scrollValue) * cell.Height, cell.Width,
            cell.Height};
}

Toolkit::Rectangle ImageListViewLayout::ImageBounds(const ImageListViewMetrics& m, const Toolkit::Rectangle& cell,
                                                    Toolkit::Size image) {
    const int inset = m.SelectionLineWidth;
    Toolkit::Rectangle content(cell.X + m.ItemMargin.Left + inset, cell.Y + m.ItemMargin.Top + inset,
                               cell.Width - m.ItemMargin.Horizontal() - 2 * inset,
                               cell.Height - m.ItemMargin.Vertical() - 2 * inset);
    // Integer halves: a 30-wide image in the 32-wide content (40 - 2 - 6) starts 1 pixel in.
    return {content.X + (content.Width - image.Width) / 2, content.Y + (content.Height - image.Height) / 2, image.Width,
            image.Height};
}

std::optional<int> ImageListViewLayout::IndexAt(const ImageListViewMetrics& m, int columns, int scrollValue, Toolkit::Point p,
                                                int itemCount) {
    const Toolkit::Size cell = CellSize(m);
    if (cell.Width <= 0 || cell.Height <= 0) return std::nullopt;
    // There is no check against the bottom edge: a row past the items is rejected by the index
    // test below.
    if (p.X < m.ClientPadding.Left || p.Y < m.ClientPadding.Top) return std::nullopt;
    if (p.X >= m.ClientPadding.Left + columns * cell.Width) return std::nullopt;
    const int column = (p.X - m.ClientPadding.Left) / cell.Width;
    const int row = (p.Y - m.ClientPadding.Top) / cell.Height + scrollValue;
    // Computed in long long so columns * row cannot overflow before the range check.
    const long long index = static_cast<long long>(columns) * row + column;
    if (index < 0 || index >= itemCount) return std::nullopt;
    return static_cast<int>(index);
}

int ImageListViewLayout::ScrollValueToShow(int index, int columns, int visibleRows, int page, int scrollValue) {
    const int first = columns * scrollValue;
    const int last = first + columns * visibleRows - 1;
    // An item above the view is shown by making its row the top one.
    if (index < first) return index / columns;
    // An item below becomes the last of page rows. With 4 columns, 3 rows, page 3 and scroll 0,
    // index 13 (row 3) gives 3 - 3 + 1 = 1.
    if (index > last) return index / columns - page + 1;
    return scrollValue;
}

std::optional<Toolkit::Size> ImageListViewLayout::FittedSize(Toolkit::Size image, Toolkit::Size target) {
    const int w = image.Width;
    const int h = image.Height;
    if (w <= 0 || h <= 0 || target.Width <= 0 || target.Height <= 0) return std::nullopt;
    const bool larger = w > target.Width || h > target.Height;
    // A bitmap smaller in both dimensions is scaled up. 16x16 for 32x32 becomes 32x32, while 32x16
    // stays because its width already matches.
    const bool smallerInBoth = w != target.Width && h != target.Height;
    if (!larger && !smallerInBoth) return std::nullopt;
    const double rw = double(target.Width) / w;
    const double rh = double(target.Height) / h;
    // The smaller ratio decides, keeping the aspect: 64x32 for 32x32 has rw 0.5 and rh 1, giving
    // 32x16.
    Toolkit::Size size = rw < rh ? Toolkit::Size{target.Width, int(h * rw)} : Toolkit::Size{int(w * rh), target.Height};
    // A very narrow or flat bitmap would truncate to nothing.
    size.Width = std::max(size.Width, 1);
    size.Height = std::max(size.Height, 1);
    return size;
}

}  // namespace CommonControls
