/*
 * Lays items out in rows and columns with a vertical scroll bar whose value is the first shown
 * row, leaving the geometry to ImageListViewLayout and keeping the last grid in m_grid. Each added
 * item's picture is fitted to the item image size and watched for changes, and the key-colour
 * pixels of any fitted copy are nudged off the transparent colour. Focus, selection and the range
 * anchor are raw pointers into the items, kept consistent by the add and remove hooks. Mouse
 * clicks and arrow and space keys select with the Shift range and Control toggle conventions, then
 * move focus and scroll it into view.
 */
#include "CommonControls/Controls/ImageListView.h"

#include <algorithm>
#include <cstdint>

#include "Toolkit/Brush.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/Keys.h"
#include "Toolkit/Pen.h"
#include "Toolkit/SystemInformation.h"

namespace CommonControls {

namespace {

using Toolkit::Keys;

// Whether the bitmap has a pixel of the key colour (alpha ignored); with `nudge`, each such pixel
// gets red + 1 (wrapping).
bool VisitKeyPixels(Toolkit::Bitmap& bitmap, Toolkit::Color key, bool nudge) {
    const Toolkit::Rectangle all(0, 0, bitmap.Width(), bitmap.Height());
    // Pixels are read as 32-bit ARGB, stored as blue, green, red and alpha in memory, so the key
    // is compared byte by byte with alpha left out.
    Toolkit::BitmapData data = bitmap.LockBits(all, nudge ? Toolkit::ImageLockMode::ReadWrite : Toolkit::ImageLockMode::ReadOnly,
                                               Toolkit::PixelFormat::Format32bppArgb);
    bool found = false;
    for (int y = 0; y < data.Height; ++y) {
        auto* row = static_cast<std::uint8_t*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride;
        for (int x = 0; x < data.Width; ++x) {
            std::uint8_t* px = row + 4 * x;
            if (px[0] == key.B() && px[1] == key.G() && px[2] == key.R()) {
                found = true;
                if (!nudge) break;
                // Raising red by one, with 255 wrapping to 0, makes the pixel differ from the key
                // colour while it looks almost the same.
                px[2] = std::uint8_t(px[2] + 1);
            }
        }
        if (found && !nudge) break;
    }
    bitmap.UnlockBits(data);
    return found;
}

bool IsArrow(Keys code) { return code == Keys::Left || code == Keys::Right || code == Keys::Up || code == Keys::Down; }

}  // namespace

ImageListView::ImageListView() {
    SetDoubleBuffered(true);
    SetStyle(Toolkit::ControlStyles::Selectable | Toolkit::ControlStyles::UserMouse |
                 Toolkit::ControlStyles::SupportsTransparentBackColor,
             true);
    auto scrollBar = std::make_unique<Toolkit::VScrollBar>();
    scrollBar->SetName("ScrollBar");
    scrollBar->SetWidth(ScrollBarWidth);
    scrollBar->SetLargeChange(1);
    scrollBar->SetMaximum(0);
    scrollBar->SetDock(Toolkit::DockStyle::Right);
    m_scrollBar = &Controls().Add(std::move(scrollBar));
    m_scrollBar->ValueChanged += [this](Toolkit::Object*, Toolkit::EventArgs&) { Repaint(); };
    SetSize({166, 157});
    // UpdateLayout needs the scroll bar, so it runs only after the bar has been added.
    UpdateLayout();
}

ImageListView::~ImageListView() { Dispose(true); }

void ImageListView::Dispose(bool disposing) {
    // The flag clears the picture subscriptions once, while the base Dispose still runs on every
    // call.
    if (!m_disposed) {
        m_disposed = true;
        m_imageSubscriptions.clear();
    }
    Control::Dispose(disposing);
}

void ImageListView::SetItemImageSize(Toolkit::Size value) {
    m_metrics.ItemImageSize = value;
    // Every item is refitted to the new size before the grid is recomputed.
    for (const ImageListViewItemPtr& item : m_items) FitImage(*item);
    UpdateLayout();
}

void ImageListView::SetItemMargin(Toolkit::Padding value) {
    m_metrics.ItemMargin = value;
    UpdateLayout();
}

void ImageListView::SetSelectionLineWidth(int value) {
    if (value < 1) throw Toolkit::ArgumentOutOfRangeException("value", "1未満は設定できない。");
    m_metrics.SelectionLineWidth = value;
    UpdateLayout();
}

void ImageListView::SetBorderStyle(Toolkit::BorderStyle value) {
    if (m_borderStyle == value) return;
    m_borderStyle = value;
    Invalidate();
}

int ImageListView::ScrollValue() const { return m_scrollBar ? m_scrollBar->Value() : 0; }

void ImageListView::UpdateLayout() {
    if (!m_scrollBar) return;
    // LargeChange becomes the number of visible rows, so one page of the scroll bar is one screen
    // of rows.
    m_grid = ImageListViewLayout::Grid(m_metrics, ClientSize(), m_scrollBar->Width());
    m_scrollBar->SetLargeChange(m_grid.Rows);
    UpdateScrollRange();
}

void ImageListView::UpdateScrollRange() {
    if (!m_scrollBar) return;
    const ImageListViewScrollRange range = ImageListViewLayout::ScrollRange(m_items.Count(), m_grid.Columns, m_scrollBar->LargeChange());
    m_scrollBar->SetMinimum(0);
    m_scrollBar->SetMaximum(range.Maximum);
    // highest is the last value that still fills a page; with Maximum 9 and a page of 3 it is 7. A
    // larger value left behind by removed items is pulled down to it.
    const int highest = std::max(m_scrollBar->Maximum() + 1 - m_scrollBar->PageSize(), 0);
    if (m_scrollBar->Value() > highest) m_scrollBar->SetValue(highest);
}

void ImageListView::OnSizeChanged(Toolkit::EventArgs& e) {
    Control::OnSizeChanged(e);
    if (!m_scrollBar) return;
    const ImageListViewGrid before = m_grid;
    UpdateLayout();
    if (before.Columns != m_grid.Columns || before.Rows != m_grid.Rows) Repaint();
}

void ImageListView::Repaint() {
    // Calling Update after Invalidate paints at once instead of waiting for the next paint
    // message.
    Invalidate();
    Update();
}

void ImageListView::OnItemAdded(ImageListViewItem& item) {
    FitImage(item);
    ImageListViewItem* raw = &item;
    // The handler refits a picture that is replaced from outside; m_fitting makes it ignore the
    // replacement that FitImage itself makes. The raw pointer is kept with the subscription so
    // that removal can find it.
    m_imageSubscriptions.emplace_back(raw, item.ImageChanged.Subscribe([this, raw](Toolkit::Object*, Toolkit::EventArgs&) {
        if (m_fitting) return;
        FitImage(*raw);
        Invalidate();
    }));
    UpdateScrollRange();
    if (!m_focusedItem) SetFocus(&item);
    Repaint();
}

void ImageListView::OnItemRemoved(ImageListViewItem& item, int index) {
    // An item added twice keeps one subscription per occurrence: drop the first.
    auto sub = std::find_if(m_imageSubscriptions.begin(), m_imageSubscriptions.end(),
                            [&](const auto& entry) { return entry.first == &item; });
    if (sub != m_imageSubscriptions.end()) m_imageSubscriptions.erase(sub);
    UpdateScrollRange();
    // Focus moves only when no other occurrence remains, to the item now at the same index or to
    // the last one; removing index 5 of 6 leaves 5 items and focuses index 4.
    if (m_focusedItem == &item && !m_items.Contains(&item)) {
        item.SetFocused(false);
        m_focusedItem = nullptr;
        if (m_items.Count() > 0) SetFocus(m_items[std::min(index, m_items.Count() - 1)].get());
    }
    // Selection and the range anchor are dropped only once the last occurrence is gone.
    if (!m_items.Contains(&item)) {
        auto it = std::find(m_selectedItems.begin(), m_selectedItems.end(), &item);
        if (it != m_selectedItems.end()) m_selectedItems.erase(it);
        // The item may come back later (the small tray reuses its items): no stale look.
        item.SetSelected(false);
        if (m_rangeSelectionStartItem == &item) m_rangeSelectionStartItem = nullptr;
    }
    Repaint();
}

void ImageListView::FitImage(ImageListViewItem& item) {
    const Toolkit::Bitmap* image = item.Image();
    if (!image) return;
    std::unique_ptr<Toolkit::Bitmap> replacement;
    // A picture that needs scaling is replaced by a scaled copy. One that already fits is copied
    // only when it holds key-colour pixels, and is otherwise left untouched.
    if (auto fitted = ImageListViewLayout::FittedSize(image->GetSize(), m_metrics.ItemImageSize)) {
        replacement = image->Scaled(*fitted);
    } else if (VisitKeyPixels(const_cast<Toolkit::Bitmap&>(*image), m_transparentColor, false)) {
        // Kept at its size, but a key-colour pixel would still be a hole in a see-through window.
        replacement = image->Clone();
    }
    if (!replacement) return;
    // The nudge runs on the copy only; the item's current picture is just read.
    VisitKeyPixels(*replacement, m_transparentColor, true);
    // m_fitting is reset on both the normal path and the throwing path, so the handler is not left
    // muted.
    m_fitting = true;
    try {
        item.SetImage(std::move(replacement));
    } catch (...) {
        m_fitting = false;
        throw;
    }
    m_fitting = false;
}

ImageListViewItem* ImageListView::GetItemAt(Toolkit::Point point) const {
    const auto index = ImageListViewLayout::IndexAt(m_metrics, m_grid.Columns, ScrollValue(), point, m_items.Count());
    return index ? m_items[*index].get() : nullptr;
}

void ImageListView::SetFocus(ImageListViewItem* item) {
    if (!item) return;
    if (m_focusedItem) m_focusedItem->SetFocused(false);
    item->SetFocused(true);
    m_focusedItem = item;
    const int index = m_items.IndexOf(item);
    if (index < 0 || !m_scrollBar) return;
    // The wanted row comes from the layout and is clamped to the scrollable range before the bar
    // is moved.
    int value = ImageListViewLayout::ScrollValueToShow(index, m_grid.Columns, m_grid.Rows, m_scrollBar->PageSize(), ScrollValue());
    value = std::clamp(value, 0, std::max(m_scrollBar->Maximum() + 1 - m_scrollBar->PageSize(), 0));
    if (value != ScrollValue()) m_scrollBar->SetValue(value);
}

void ImageListView::Select(ImageListViewItem& item) {
    item.SetSelected(true);
    m_selectedItems.push_back(&item);
}

void ImageListView::ClearSelection() {
    for (ImageListViewItem* item : m_selectedItems) item->SetSelected(false);
    m_selectedItems.clear();
}

void ImageListView::SelectSingleItem(ImageListViewItem* item) {
    ClearSelection();
    if (item) Select(*item);
    // A single selection and a toggle both drop the range anchor, so the next Shift range starts
    // from the focused item.
    m_rangeSelectionStartItem = nullptr;
}

void ImageListView::ReverseItemSelection(ImageListViewItem* item) {
    if (!item) return;
    if (item->Selected()) {
        item->SetSelected(false);
        auto it = std::find(m_selectedItems.begin(), m_selectedItems.end(), item);
        if (it != m_selectedItems.end()) m_selectedItems.erase(it);
    } else {
        Select(*item);
    }
    m_rangeSelectionStartItem = nullptr;
}

void ImageListView::SelectItemRange(ImageListViewItem* item) {
    if (!item) return;
    if (!m_rangeSelectionStartItem) {
        // Without an anchor, the range starts at the focused item, or else at the first item.
        m_rangeSelectionStartItem = m_focusedItem ? m_focusedItem : (m_items.Count() > 0 ? m_items[0].get() : nullptr);
    }
    if (!m_rangeSelectionStartItem) return;
    const int anchor = m_items.IndexOf(m_rangeSelectionStartItem);
    const int target = m_items.IndexOf(item);
    if (anchor < 0 || target < 0) return;
    ClearSelection();
    // The range is inclusive in index order: anchor 5 and target 2 select items 2 to 5 after the
    // old selection is cleared.
    for (int i = std::min(anchor, target); i <= std::max(anchor, target); ++i) Select(*m_items[i]);
}

void ImageListView::OnPaint(Toolkit::PaintEventArgs& e) {
    Toolkit::Graphics& g = e.Graphics();
    const Toolkit::Rectangle clip = e.ClipRectangle();
    const Toolkit::Size cell = ItemSize();
    const int s = ScrollValue();
    const int count = m_items.Count();
    const bool hasFocus = ContainsFocus();
    bool pastLastItem = false;
    // The extra row covers a partly visible row at the bottom; drawing stops at the clip's bottom
    // or after the last item.
    for (int r = 0; r <= m_grid.Rows && !pastLastItem; ++r) {
        if (m_metrics.ClientPadding.Top + r * cell.Height > clip.Bottom()) break;
        for (int c = 0; c < m_grid.Columns; ++c) {
            // The index counts from the first shown row: with 4 columns, scroll value 2, row 1 and
            // column 3, it is 4 * (1 + 2) + 3 = 15.
            const int index = m_grid.Columns * (r + s) + c;
            if (index >= count) {
                pastLastItem = true;
                break;
            }
            const Toolkit::Rectangle bounds = ImageListViewLayout::CellBounds(m_metrics, m_grid.Columns, index, s);
            if (bounds.X > clip.Right()) break;
            if (!bounds.IntersectsWith(clip)) continue;
            const ImageListViewItem& item = *m_items[index];
            const Toolkit::Bitmap* image = item.Image();
            Toolkit::Rectangle rect =
                ImageListViewLayout::ImageBounds(m_metrics, bounds, image ? image->GetSize() : m_metrics.ItemImageSize);
            Toolkit::Rectangle frame = rect;
            frame.Inflate(m_metrics.SelectionLineWidth, m_metrics.SelectionLineWidth);
            // The selection is a filled rectangle one line width larger than the picture; the
            // picture drawn over it leaves the colour showing as a border.
            if (item.Selected()) g.FillRectangle(Toolkit::SolidBrush(m_selectionLineColor), frame);
            // The dotted focus frame is shown only while the view holds focus.
            if (item.Focused() && hasFocus) {
                Toolkit::Pen pen(Toolkit::Color::Black());
                pen.SetDashStyle(Toolkit::DashStyle::Dot);
                g.DrawRectangle(pen, Toolkit::Rectangle(frame.X, frame.Y, frame.Width - 1, frame.Height - 1));
            }
            if (image) g.DrawImage(*image, rect.X, rect.Y);
        }
    }
    if (m_borderStyle != Toolkit::BorderStyle::None) {
        const Toolkit::Size size = ClientSize();
        g.DrawRectangle(Toolkit::Pen(Toolkit::Color::FromArgb(100, 100, 100)), Toolkit::Rectangle(0, 0, size.Width - 1, size.Height - 1));
    }
    // The base paint runs last, so Paint subscribers draw over the items.
    Control::OnPaint(e);
}

void ImageListView::OnMouseDown(Toolkit::MouseEventArgs& e) {
    // A click on empty space selects nothing and clears the selection; SetFocus ignores the null
    // item, so the focus stays where it was.
    if (e.Button() == Toolkit::MouseButtons::Left) {
        ImageListViewItem* item = GetItemAt(e.Location());
        const Keys modifiers = ModifierKeys();
        if (item && Toolkit::HasFlag(modifiers, Keys::Shift)) {
            SelectItemRange(item);
            SetFocus(item);
        } else if (item && Toolkit::HasFlag(modifiers, Keys::Control)) {
            ReverseItemSelection(item);
            SetFocus(item);
        } else {
            SelectSingleItem(item);
            SetFocus(item);
        }
        Repaint();
    }
    Control::OnMouseDown(e);
}

void ImageListView::OnMouseWheel(Toolkit::MouseEventArgs& e) {
    const int notch = Toolkit::SystemInformation::MouseWheelScrollDelta();
    // A touchpad sends deltas far below a notch; they add up (a turn the other way starts afresh).
    if ((m_wheelRemainder > 0 && e.Delta() < 0) || (m_wheelRemainder < 0 && e.Delta() > 0)) m_wheelRemainder = 0;
    m_wheelRemainder += e.Delta();
    // With a notch of 120, three touchpad deltas of 40 give one step on the third, and a remainder
    // below a notch waits for more.
    const int steps = m_wheelRemainder / notch;
    m_wheelRemainder -= steps * notch;
    if (steps != 0) {
        const int highest = std::max(m_scrollBar->Maximum() + 1 - m_scrollBar->PageSize(), 0);
        // A positive delta moves toward the first row, by the system's wheel lines per step,
        // within the scrollable range.
        const int value = std::clamp(ScrollValue() - Toolkit::SystemInformation::MouseWheelScrollLines() * steps, 0, highest);
        if (value != ScrollValue()) m_scrollBar->SetValue(value);
    }
    Control::OnMouseWheel(e);
}

bool ImageListView::IsInputKey(Toolkit::Keys keyData) {
    const Keys code = Toolkit::KeyCodeOf(keyData);
    const Keys modifiers = Toolkit::ModifiersOf(keyData);
    // Arrows with no modifier, Shift or Control, and Space with no modifier or Control, are
    // claimed as input keys so that they reach OnKeyDown.
    if (IsArrow(code) && (modifiers == Keys::None || modifiers == Keys::Shift || modifiers == Keys::Control)) return true;
    if (code == Keys::Space && (modifiers == Keys::None || modifiers == Keys::Control)) return true;
    return Control::IsInputKey(keyData);
}

void ImageListView::OnKeyDown(Toolkit::KeyEventArgs& e) {
    Control::OnKeyDown(e);
    if (e.Handled()) return;
    const Keys code = e.KeyCode();
    const int i = m_focusedItem ? m_items.IndexOf(m_focusedItem) : -1;
    const int columns = m_grid.Columns;
    if (code == Keys::Space) {
        if (!m_focusedItem) return;
        if (e.Control()) {
            ReverseItemSelection(m_focusedItem);
        } else if (!m_focusedItem->Selected()) {
            Select(*m_focusedItem);
        }
        e.SetHandled(true);
        Repaint();
        return;
    }
    if (!IsArrow(code) || i < 0) return;
    int target = -1;
    // Left and Right stay within the row, and Right also stays within the items; Up and Down move
    // one row. With 4 columns, Right from index 7 does nothing because 7 % 4 = 3.
    if (code == Keys::Left && i % columns != 0) target = i - 1;
    if (code == Keys::Right && i % columns != columns - 1 && i + 1 < m_items.Count()) target = i + 1;
    if (code == Keys::Up && i - columns >= 0) target = i - columns;
    if (code == Keys::Down && i + columns < m_items.Count()) target = i + columns;
    e.SetHandled(true);
    if (target < 0) return;
    ImageListViewItem* item = m_items[target].get();
    if (e.Shift()) {
        SelectItemRange(item);
    } else if (!e.Control()) {
        SelectSingleItem(item);
    }
    SetFocus(item);
    Repaint();
}

void ImageListView::OnGotFocus(Toolkit::EventArgs& e) {
    Control::OnGotFocus(e);
    Repaint();
}

void ImageListView::OnLostFocus(Toolkit::EventArgs& e) {
    Control::OnLostFocus(e);
    Repaint();
}

}  // namespace CommonControls
