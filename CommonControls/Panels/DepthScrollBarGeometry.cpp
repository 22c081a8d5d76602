/*
 * Implements the depth bar's row arithmetic as pure functions of a DepthRowFrame and the hasItem
 * list. RowY places each row's centre line, and RowsBetween inverts that formula to find the rows
 * inside a band, which HitTest uses to avoid scanning the whole list. ValueToShow walks the scroll
 * value until a row is on screen, while KeyTarget and WheelValue turn keys and wheel messages into
 * a new row or scroll value. PageInEffect and TopValue give the highest scroll value the user can
 * reach for a given range and LargeChange.
 */
#include "CommonControls/Panels/DepthScrollBarGeometry.h"

#include <algorithm>

namespace CommonControls::Panels {

namespace {

// Rounds toward negative infinity, unlike C++ '/', which truncates toward zero. For -7 / 2, q
// starts at -3; the remainder is nonzero and the signs differ, so q becomes -4. b must be nonzero;
// RowsBetween only calls it with a positive gap.
int FloorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return static_cast<int>(q);
}

}  // namespace

int DepthScrollBarGeometry::RowY(const DepthRowFrame& f, int index) {
    // With H 200, VM 10, VG 16, T 5 and V 5, row 0 sits at 190 and row 1 at 174. Lowering V to 4
    // moves every row down by 16, so row 0 leaves through the bottom and deeper rows come in at
    // the top.
    return f.Height - f.VerticalMargin - f.VerticalGap * (index - f.Top + f.Value);
}

int DepthScrollBarGeometry::RowsPerPage(int height, int verticalMargin, int verticalGap) {
    // A zero or negative gap gives no page rather than a division by zero. With height 200, margin
    // 10 and gap 16 the result is 180 / 16 = 11.
    if (verticalGap <= 0) return 0;
    return std::max(0, (height - 2 * verticalMargin) / verticalGap);
}

int DepthScrollBarGeometry::PageInEffect(int minimum, int maximum, int largeChange) {
    // An inverted range counts as the single value maximum, so the page is at most 1. With range
    // 0..20 and LargeChange 11 the page is 11, and TopValue gives 21 - 11 = 10.
    if (maximum < minimum) minimum = maximum;
    return std::max(0, std::min(largeChange, maximum - minimum + 1));
}

int DepthScrollBarGeometry::TopValue(int minimum, int maximum, int largeChange) {
    return maximum + 1 - PageInEffect(minimum, maximum, largeChange);
}

int DepthScrollBarGeometry::LastItemIndex(const std::vector<bool>& hasItem) {
    // Scans from the end. A result of 0 does not tell apart "only entry 0 has items" from "no
    // entry has items".
    for (int i = static_cast<int>(hasItem.size()) - 1; i >= 0; --i)
        if (hasItem[static_cast<std::size_t>(i)]) return i;
    return 0;
}

std::optional<DepthScrollBarGeometry::IndexRange> DepthScrollBarGeometry::RowsBetween(
    const DepthRowFrame& f, int count, int low, int high) {
    if (count <= 0 || low > high) return std::nullopt;
    if (f.VerticalGap <= 0) {
        // All rows share one line.
        const int y = RowY(f, 0);
        if (y < low || y > high) return std::nullopt;
        return IndexRange{0, count - 1};
    }
    // y(i) = base - VG * i, so low <= y(i) <= high  <=>  (base - high) / VG <= i <= (base - low) / VG.
    const long long base = static_cast<long long>(f.Height) - f.VerticalMargin - static_cast<long long>(f.VerticalGap) * (f.Value - f.Top);
    // The ceiling is taken as -floor(-x / VG). With base 190, VG 16 and band [150, 180], first =
    // ceil(10 / 16) = 1 and last = floor(40 / 16) = 2, giving rows 1 (y 174) and 2 (y 158). Both
    // ends are then clamped to 0..count-1.
    const int first = std::max(0, -FloorDiv(-(base - high), f.VerticalGap));  // ceil
    const int last = std::min(count - 1, FloorDiv(base - low, f.VerticalGap));
    if (first > last) return std::nullopt;
    return IndexRange{first, last};
}

int DepthScrollBarGeometry::HitTest(const DepthRowFrame& f, const std::vector<bool>& hasItem, int y) {
    // The band is half a gap either side of y. When two centres fall inside it, the lower index
    // wins if it has items. For example, y 182 with rows at 190 and 174 and half 8 picks row 0.
    const int half = f.VerticalGap / 2;
    const auto range = RowsBetween(f, static_cast<int>(hasItem.size()), y - half, y + half);
    if (!range) return -1;
    for (int i = range->First; i <= range->Last; ++i)
        if (hasItem[static_cast<std::size_t>(i)]) return i;
    return -1;
}

int DepthScrollBarGeometry::ValueToShow(const DepthRowFrame& frame, const std::vector<bool>& hasItem,
                                        int index, int minimum, int maximum) {
    const int count = static_cast<int>(hasItem.size());
    const int top = frame.Top;
    if (count == 0) return frame.Value;
    // An index outside the list is clamped to the nearest row.
    const int k = std::clamp(index, 0, count - 1);
    DepthRowFrame f = frame;
    int v = f.Value;
    int y = RowY(f, k);
    // The row is above the top margin. The step is the distance down to the nearest shallower
    // entry with items, plus one; j stops at 0 even when entry 0 is empty. For example, with k 5,
    // entries 4 and 3 empty and entry 2 holding items, the step is 4. v falls by that step until
    // row k reaches the margin or v reaches 0.
    if (y < f.VerticalMargin) {
        int step = 1;
        if (k > 0) {
            int j = k - 1;
            while (j > 0 && !hasItem[static_cast<std::size_t>(j)]) --j;
            step = k - j + 1;
        }
        for (;;) {
            v -= step;
            if (v <= 0) break;
            f.Value = v;
            if (RowY(f, k) >= f.VerticalMargin) break;
        }
        v = std::max(0, v);
    } else if (y > f.Height - f.VerticalMargin) {
        int step = 1;
        if (k < count - 1) {
            int j = k + 1;
            while (j < count - 1 && !hasItem[static_cast<std::size_t>(j)]) ++j;
            step = j - k + 1;
        }
        for (;;) {
            v += step;
            if (v >= top) break;
            f.Value = v;
            if (RowY(f, k) <= f.Height - f.VerticalMargin) break;
        }
        v = std::min(top, v);
    }
    // A list whose only row is 0 has Maximum -1, and a view without a page has T above Maximum:
    // the walk's bounds alone would leave the scroll bar's range.
    const int high = std::max(minimum, std::min(top, maximum));
    return std::clamp(v, minimum, high);
}

int DepthScrollBarGeometry::KeyTarget(const std::vector<bool>& hasItem, int current, DepthKey key, int page) {
    const int count = static_cast<int>(hasItem.size());
    if (count == 0) return current;
    const int last = count - 1;
    int c = std::clamp(current, 0, last);
    auto has = [&](int i) { return static_cast<bool>(hasItem[static_cast<std::size_t>(i)]); };
    // Both skips stop at the list's ends even when the end entry is empty. For example, Deeper
    // from row 2, with rows 3 and 4 empty and row 5 holding items, lands on row 5.
    auto skipUp = [&] { while (!has(c) && c < last) ++c; };
    auto skipDown = [&] { while (!has(c) && c > 0) --c; };
    switch (key) {
    case DepthKey::Deeper:
        if (c < last) { ++c; skipUp(); }
        break;
    case DepthKey::Shallower:
        if (c > 0) { --c; skipDown(); }
        break;
    case DepthKey::PageDeeper:
        // A negative page counts as 0. Page keys then only move past empty entries from the
        // current row.
        c = std::min(last, c + std::max(0, page));
        skipUp();
        break;
    case DepthKey::PageShallower:
        c = std::max(0, c - std::max(0, page));
        skipDown();
        break;
    case DepthKey::Front: c = 0; break;
    case DepthKey::Back: c = last; break;
    }
    return c;
}

int DepthScrollBarGeometry::WheelValue(int value, int delta, bool alt, int wheelLines, int minimum,
                                       int maximum, int top) {
    // With Alt, delta 120 and 3 lines give -3 steps, and delta -240 gives +6. Without Alt only the
    // sign of delta matters. The long long products cannot overflow.
    const long long step = alt ? -(static_cast<long long>(delta) * wheelLines / 120) : (delta > 0 ? -1 : 1);
    // Using max(minimum, maximum) keeps the clamp valid for an inverted range. The top cap is
    // applied last, so it wins even when top lies below minimum.
    long long v = std::clamp<long long>(value + step, minimum, std::max(minimum, maximum));
    v = std::min<long long>(v, top);
    return static_cast<int>(v);
}

}  // namespace CommonControls::Panels
