#pragma once
// The row arithmetic of the depth scroll bar, free of any window: where a row stands, which row the
// pointer hits, how the scroll value walks to show a row, and where keys and the wheel lead.
//
// Rows are the entries of the bar's list: row 0 (the front-most table) at the bottom, deeper rows
// above. A row whose entry has no items keeps its place but is never drawn or hit. hasItem[i] tells
// whether entry i has items; its size is the row count.
#include <optional>
#include <vector>

namespace CommonControls::Panels {

// The frame the rows are placed in: the view's height, the margins and gap, and the scroll bar's
// top value T (the highest value the user reaches) and current value V.
struct DepthRowFrame {
    int Height = 0;
    int VerticalMargin = 10;
    int VerticalGap = 16;
    int Top = 0;
    int Value = 0;
};

enum class DepthKey { Deeper, Shallower, PageDeeper, PageShallower, Front, Back };

class DepthScrollBarGeometry {
public:
    // Centre line of row i: H - VM - VG * (i - T + V).
    static int RowY(const DepthRowFrame& frame, int index);
    // (H - 2 VM) / VG, never below 0.
    static int RowsPerPage(int height, int verticalMargin, int verticalGap);
    // The scroll bar's page in effect and top value for the given range and LargeChange.
    static int PageInEffect(int minimum, int maximum, int largeChange);
    static int TopValue(int minimum, int maximum, int largeChange);
    // Index of the last entry with items; 0 when none has.
    static int LastItemIndex(const std::vector<bool>& hasItem);
    // First row in list order whose band y(i) - VG/2 .. y(i) + VG/2 holds y and whose entry has
    // items; -1 when none. Costs the rows that can overlap y, not the list.
    static int HitTest(const DepthRowFrame& frame, const std::vector<bool>& hasItem, int y);
    // The scroll value that shows row `index` (clamped to the rows), walking from frame.Value in
    // steps toward the nearest item-bearing neighbour. The result lies in the scroll bar's range
    // [minimum, maximum] and at most frame.Top.
    static int ValueToShow(const DepthRowFrame& frame, const std::vector<bool>& hasItem, int index,
                           int minimum, int maximum);
    // The row a key leads to from `current`; page is the page in effect. Entries without items are
    // passed over except by Front and Back. With no rows, returns current.
    static int KeyTarget(const std::vector<bool>& hasItem, int current, DepthKey key, int page);
    // The scroll value after one wheel message. Without Alt one step (deeper for a positive delta);
    // with Alt -(delta * wheelLines / 120) steps. Clamped to [minimum, maximum], then to at most top.
    static int WheelValue(int value, int delta, bool alt, int wheelLines, int minimum, int maximum, int top);
    // Indices of the rows whose centre lies in [low, high], ascending: the rows a paint can reach.
    // Empty optional when none.
    struct IndexRange { int First; int Last; };
    static std::optional<IndexRange> RowsBetween(const DepthRowFrame& frame, int count, int low, int high);
};

}  // namespace CommonControls::Panels
