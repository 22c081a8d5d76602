/*
 * Shows a collection of items as a horizontal strip on a double-buffered surface, scrolled by a
 * horizontal bar whose value is the index of the first shown item. Subscriptions, held until
 * Dispose, follow changes of the collection, the surface size and the scroll value, and they keep
 * the square cell size, the item pictures and the scroll range in step. Painting and hit testing
 * both walk the items from the scroll value, one cell step per slot. A click updates the items'
 * Selected flags and then raises SelectChanged.
 */
#include "CommonControls/Controls/ImageListControl.h"

#include <algorithm>

#include "Toolkit/Brush.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/Pen.h"
#include "Toolkit/StringFormat.h"

namespace CommonControls {

using Toolkit::Rectangle;

ImageListControl::ImageListControl() {
    SuspendLayout();
    auto scrollBar = std::make_unique<Toolkit::HScrollBar>();
    scrollBar->SetName("HScrollBar");
    scrollBar->SetBounds(0, 88, 561, 14);
    scrollBar->SetDock(Toolkit::DockStyle::Bottom);
    scrollBar->SetTabIndex(0);
    auto surface = std::make_unique<Panels::DoubleBufferedControl>();
    surface->SetName("ImageViewControl");
    surface->SetText("doubleBufferedControl1");
    surface->SetBounds(0, 0, 561, 88);
    surface->SetMargin(Toolkit::Padding(0));
    surface->SetBackColor(Toolkit::Color::White());
    surface->SetTabIndex(1);
    surface->SetAnchor(Toolkit::AnchorStyles::Top | Toolkit::AnchorStyles::Bottom | Toolkit::AnchorStyles::Left |
                       Toolkit::AnchorStyles::Right);
    m_imageViewControl = &Controls().Add(std::move(surface));
    m_hScrollBar = &Controls().Add(std::move(scrollBar));
    SetStyle(Toolkit::ControlStyles::SupportsTransparentBackColor, true);
    SetBackColor(Toolkit::Color::Transparent());
    SetFont(Toolkit::Font("MS UI Gothic", 12, Toolkit::FontStyle::Regular, Toolkit::GraphicsUnit::Pixel,
                          Toolkit::Font::ShiftJisCharSet));
    SetMargin(Toolkit::Padding(4));
    SetName("ImageListControl");
    SetBounds(0, 0, 561, 102);
    ResumeLayout(false);

    // The subscriptions are stored so that Dispose can end them all together; each one captures
    // this.
    m_subscriptions.push_back(m_items.CollectionChanged.Subscribe(
        [this](Toolkit::Object*, ItemCollection::Args& e) { OnItemsChanged(e); }));
    m_subscriptions.push_back(m_imageViewControl->Paint.Subscribe(
        [this](Toolkit::Object*, Toolkit::PaintEventArgs& e) { PaintSurface(e); }));
    m_subscriptions.push_back(m_imageViewControl->MouseClick.Subscribe(
        [this](Toolkit::Object*, Toolkit::MouseEventArgs& e) { ClickSurface(e); }));
    m_subscriptions.push_back(m_imageViewControl->SizeChanged.Subscribe(
        [this](Toolkit::Object*, Toolkit::EventArgs&) { UpdateCellSize(); }));
    m_subscriptions.push_back(m_hScrollBar->ValueChanged.Subscribe(
        [this](Toolkit::Object*, Toolkit::EventArgs&) { m_imageViewControl->Refresh(); }));
    UpdateCellSize();
}

ImageListControl::~ImageListControl() { Dispose(); }

void ImageListControl::Dispose(bool disposing) {
    // The items belong to whoever filled the collection; only the subscriptions end here.
    if (disposing) m_subscriptions.clear();
    Control::Dispose(disposing);
}

std::vector<int> ImageListControl::SelectedIndices() const {
    std::vector<int> indices;
    for (int i = 0; i < m_items.Count(); ++i) {
        if (m_items[i]->Selected()) indices.push_back(i);
    }
    return indices;
}

void ImageListControl::UpdateCellSize() {
    // With the 88-pixel surface the side is 88 - 4 = 84; with captions and a font 12 pixels high
    // it drops to 84 - 16 = 68.
    int side = m_imageViewControl->Height() - 2 * s_margin;
    if (m_showItemText) side -= Font().Height() + 2 * s_textMargin;
    // Items are rescaled only when the side changes and is positive. Resize replaces each picture,
    // so the scaling runs once per change rather than on every size event.
    if (side != m_imageHeight) {
        m_imageWidth = m_imageHeight = side;
        if (side > 0) {
            for (const ItemPtr& item : m_items) item->Resize({side, side});
        }
    }
    UpdateScrollBar();
}

void ImageListControl::UpdateScrollBar() {
    // The maximum is the last item index, so the value can bring any item to the first shown slot.
    m_hScrollBar->SetMaximum(m_items.Count() > 0 ? m_items.Count() - 1 : 0);
    m_hScrollBar->SetMinimum(0);
    // No usable cell, no whole cell that fits: the page is empty rather than a division by zero.
    const int step = m_imageWidth + s_margin;
    // LargeChange is the number of whole cells across the surface; for example, 561 / (84 + 2) =
    // 6.
    m_hScrollBar->SetLargeChange(m_imageWidth > 0 ? std::max(0, m_imageViewControl->Width() / step) : 0);
}

void ImageListControl::ScrollTo(int value) {
    m_hScrollBar->SetValue(std::clamp(value, m_hScrollBar->Minimum(), m_hScrollBar->Maximum()));
}

void ImageListControl::OnItemsChanged(const ItemCollection::Args& e) {
    const int count = m_items.Count();
    switch (e.Action()) {
    case Toolkit::NotifyCollectionChangedAction::Add:
        if (m_imageHeight > 0) {
            for (const ItemPtr& item : e.NewItems()) item->Resize({m_imageWidth, m_imageHeight});
        }
        UpdateScrollBar();
        // After an add, the view jumps to the last page; for example, 10 items with 6 per page
        // scroll so that item 4 is shown first.
        ScrollTo(std::max(0, count - m_hScrollBar->LargeChange()));
        m_imageViewControl->Refresh();
        break;
    case Toolkit::NotifyCollectionChangedAction::Remove:
    case Toolkit::NotifyCollectionChangedAction::Reset:
        UpdateScrollBar();
        // After a removal or reset, the view is pulled back only when the first shown item lies at
        // or past the start of the last full page.
        if (m_hScrollBar->Value() >= count - m_hScrollBar->LargeChange()) {
            ScrollTo(std::max(0, count - m_hScrollBar->LargeChange()));
        }
        m_imageViewControl->Refresh();
        break;
    // Replaced items are resized to the current cell, but the scroll range and the surface are
    // left as they are.
    case Toolkit::NotifyCollectionChangedAction::Replace:
        if (m_imageHeight > 0) {
            for (const ItemPtr& item : e.NewItems()) item->Resize({m_imageWidth, m_imageHeight});
        }
        break;
    case Toolkit::NotifyCollectionChangedAction::Move:
        break;
    }
}

Rectangle ImageListControl::ItemRectangle(int slot, const ImageListItem& item) const {
    // The cell at a slot starts at s_margin plus one step of side + s_margin for each earlier
    // slot; slot 2 with side 84 starts at 2 + 86 * 2 = 174.
    Rectangle r(s_margin + (m_imageWidth + s_margin) * slot, s_margin, m_imageWidth, m_imageHeight);
    const int pw = item.Image().Width();
    const int ph = item.Image().Height();
    // Only non-square pictures are letter-boxed. A 200 by 100 picture in an 84 cell gives sx 0.42
    // < sy 0.84, so it becomes 84 by 42 and moves down 21.
    if (pw != ph) {
        const double sx = double(m_imageWidth) / pw;
        const double sy = double(m_imageHeight) / ph;
        int width = m_imageWidth;
        int height = m_imageHeight;
        if (sx < sy) height = int(ph * sx);
        else width = int(pw * sy);
        r.X += (m_imageWidth - width) / 2;
        r.Y += (m_imageHeight - height) / 2;
        r.Width = width;
        r.Height = height;
    }
    return r;
}

void ImageListControl::PaintSurface(Toolkit::PaintEventArgs& e) {
    if (m_items.Count() == 0 || m_imageHeight <= 0) return;
    Toolkit::Graphics& g = e.Graphics();
    const Toolkit::Pen pen(SelectionColor, 2);
    const Toolkit::SolidBrush brush(ForeColor());
    Toolkit::StringFormat format;
    format.Alignment = Toolkit::StringAlignment::Center;
    format.Trimming = Toolkit::StringTrimming::EllipsisCharacter;
    const Toolkit::Font font = Font();
    const int surfaceWidth = m_imageViewControl->Width();
    int slot = 0;
    for (int index = m_hScrollBar->Value(); index < m_items.Count(); ++index, ++slot) {
        const ImageListItem& item = *m_items[index];
        Rectangle r = ItemRectangle(slot, item);
        // Drawing stops at the first cell that starts past the surface's right edge, so a partly
        // visible last cell is still drawn.
        if (r.X > surfaceWidth) break;
        if (r.Width > 0 && r.Height > 0) g.DrawImage(item.Image(), r);
        if (!m_hideSelection && item.Selected()) {
            // The selection frame is pushed out by 1 pixel on each side and drawn with the 2-pixel
            // pen around the picture.
            r.Inflate(s_margin / 2, s_margin / 2);
            g.DrawRectangle(pen, r);
        }
        if (m_showItemText && !item.Text().empty()) {
            g.DrawString(item.Text(), font, brush,
                         Toolkit::RectangleF(float(r.X), float(r.Bottom() + s_textMargin), float(r.Width), float(font.Height())),
                         &format);
        }
    }
}

// Hit testing uses whole square cells, not the letter-boxed picture rectangles, so a click on the
// blank part of a cell still hits its item.
int ImageListControl::HitTest(Toolkit::Point point) const {
    if (m_imageHeight <= 0) return -1;
    Rectangle r(s_margin, s_margin, m_imageWidth, m_imageHeight);
    for (int index = m_hScrollBar->Value(); index < m_items.Count(); ++index) {
        if (r.Contains(point)) return index;
        r.X += s_margin + m_imageWidth;
    }
    return -1;
}

void ImageListControl::DeselectAll() {
    for (const ItemPtr& item : m_items) item->SetSelected(false);
}

void ImageListControl::ClickSurface(const Toolkit::MouseEventArgs& e) {
    if (m_items.Count() == 0 || m_hideSelection) return;
    const Toolkit::Keys modifiers = ModifierKeys();
    const bool shift = (modifiers & Toolkit::Keys::Shift) == Toolkit::Keys::Shift;
    const bool control = (modifiers & Toolkit::Keys::Control) == Toolkit::Keys::Control;
    const int hit = HitTest(e.Location());
    if (hit < 0) {
        if (!m_deselectItemOnClickSpace) return;
        DeselectAll();
        m_imageViewControl->Refresh();
        OnSelectChanged(Toolkit::EventArgs::Empty());
        return;
    }
    // A plain click, or any click in single-selection mode, starts from an empty selection;
    // Control and Shift keep the current one.
    if (m_singleSelection || (!shift && !control)) DeselectAll();
    if (!m_singleSelection && shift) {
        // The anchor may point past the end after items were removed.
        const int anchor = std::clamp(m_lastClickFace, 0, m_items.Count() - 1);
        // For example, clicking item 7 with the anchor at 3 selects items 3 through 7.
        for (int i = std::min(hit, anchor); i <= std::max(hit, anchor); ++i) m_items[i]->SetSelected(true);
    } else if (!m_singleSelection && control) {
        m_items[hit]->SetSelected(!m_items[hit]->Selected());
    } else {
        m_items[hit]->SetSelected(true);
    }
    m_imageViewControl->Refresh();
    // The anchor moves to every hit, Shift clicks included, so the next Shift range starts from
    // here.
    m_lastClickFace = hit;
    OnSelectChanged(Toolkit::EventArgs::Empty());
}

void ImageListControl::OnSelectChanged(Toolkit::EventArgs& e) { SelectChanged.Raise(this, e); }

}  // namespace CommonControls
