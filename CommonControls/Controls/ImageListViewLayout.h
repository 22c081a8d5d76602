#pragma once
// The arithmetic of the image list view, without a window: cell size, how many columns and fully
// visible rows fit, the scroll range, where a cell stands, which item a point hits, how far to
// scroll to show an item, and the size an item's bitmap is fitted to.
#include <optional>

#include "Toolkit/Geometry.h"

namespace CommonControls {

struct ImageListViewMetrics {
    Toolkit::Size ItemImageSize{32, 32};
    Toolkit::Padding ItemMargin{1};
    int SelectionLineWidth = 3;
    Toolkit::Padding ClientPadding{2};
};

// Columns and fully visible rows, both at least 1.
struct ImageListViewGrid {
    int Columns = 1;
    int Rows = 1;
};

// The scroll bar's range: maximum (minimum is 0) and page.
struct ImageListViewScrollRange {
    int Maximum = 0;
    int Page = 1;
    int HighestValue() const { return Maximum + 1 - Page; }
};

class ImageListViewLayout {
public:
    static Toolkit::Size CellSize(const ImageListViewMetrics& m);
    static ImageListViewGrid Grid(const ImageListViewMetrics& m, Toolkit::Size clientSize, int scrollBarWidth);
    // largeChange: the scroll bar's large change (the visible rows).
    static ImageListViewScrollRange ScrollRange(int itemCount, int columns, int largeChange);
    static Toolkit::Rectangle CellBounds(const ImageListViewMetrics& m, int columns, int index, int scrollValue);
    // Where the bitmap of the given size is drawn in its cell (centred in the content rectangle).
    static Toolkit::Rectangle ImageBounds(const ImageListViewMetrics& m, const Toolkit::Rectangle& cell, Toolkit::Size image);
    // The item index under the point, or none (left of or above the padding, right of the last column).
    static std::optional<int> IndexAt(const ImageListViewMetrics& m, int columns, int scrollValue, Toolkit::Point p,
                                      int itemCount);
    // The scroll value that shows the item at index, or the current one when it is visible.
    static int ScrollValueToShow(int index, int columns, int visibleRows, int page, int scrollValue);
    // The size a bitmap of size `image` is scaled to for `target`, or none when it stays as it is
    // (not larger than the target and matching one of its dimensions). Never below 1 pixel.
    static std::optional<Toolkit::Size> FittedSize(Toolkit::Size image, Toolkit::Size target);
};

}  // namespace CommonControls
