#pragma once
// A small owner-drawn view of pictures in equal cells, row after row, with a vertical scroll bar
// on its right. Selection works as in a list view: a click selects one, Ctrl+click toggles,
// Shift+click or Shift+arrow selects the range from the anchor; the focused cell has a dotted
// frame while the view holds the input focus.
//
// A picture that does not fit ItemImageSize is replaced by a scaled copy; every picture the view
// keeps has its key-colour pixels (TransparentColor) nudged one step in red, so that a window that
// uses that colour as its see-through key shows no holes in the thumbnails.
//
// Wheel: one notch scrolls SystemInformation::MouseWheelScrollLines() rows; smaller deltas (a
// touchpad's) add up until they make a notch.
#include <memory>
#include <vector>

#include "CommonControls/Controls/ImageListViewItemList.h"
#include "CommonControls/Controls/ImageListViewLayout.h"
#include "Toolkit/BorderStyle.h"
#include "Toolkit/Color.h"
#include "Toolkit/Control.h"
#include "Toolkit/VScrollBar.h"

namespace CommonControls {

class ImageListView : public Toolkit::Control {
public:
    using ImageListViewItemList = CommonControls::ImageListViewItemList;
    static constexpr int ScrollBarWidth = 15;

    ImageListView();
    ~ImageListView() override;
    using Control::Dispose;

    ImageListViewItemList& Items() { return m_items; }
    const ImageListViewItemList& Items() const { return m_items; }
    // In the order the items became selected.
    const std::vector<ImageListViewItem*>& SelectedItems() const { return m_selectedItems; }
    ImageListViewItem* FocusedItem() const { return m_focusedItem; }

    Toolkit::Size ItemImageSize() const { return m_metrics.ItemImageSize; }
    // Refits every item's picture, then lays out again.
    void SetItemImageSize(Toolkit::Size value);
    Toolkit::Padding ItemMargin() const { return m_metrics.ItemMargin; }
    void SetItemMargin(Toolkit::Padding value);
    int SelectionLineWidth() const { return m_metrics.SelectionLineWidth; }
    // Below 1 throws ArgumentOutOfRangeException("value").
    void SetSelectionLineWidth(int value);
    // Takes effect at the next layout.
    Toolkit::Padding ClientPadding() const { return m_metrics.ClientPadding; }
    void SetClientPadding(Toolkit::Padding value) { m_metrics.ClientPadding = value; }
    Toolkit::Color SelectionLineColor() const { return m_selectionLineColor; }
    void SetSelectionLineColor(Toolkit::Color value) { m_selectionLineColor = value; }
    // Used at the next fitting.
    Toolkit::Color TransparentColor() const { return m_transparentColor; }
    void SetTransparentColor(Toolkit::Color value) { m_transparentColor = value; }
    Toolkit::BorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(Toolkit::BorderStyle value);

    Toolkit::VScrollBar& ScrollBar() const { return *m_scrollBar; }
    ImageListViewGrid VisibleItemCount() const { return m_grid; }
    Toolkit::Size ItemSize() const { return ImageListViewLayout::CellSize(m_metrics); }

    ImageListViewItem* GetItemAt(Toolkit::Point point) const;
    // Ignored for null.
    void SetFocus(ImageListViewItem* item);
    // Null clears the selection.
    void SelectSingleItem(ImageListViewItem* item);
    void ReverseItemSelection(ImageListViewItem* item);
    void SelectItemRange(ImageListViewItem* item);
    // Invalidate, then update at once.
    void Repaint();

protected:
    void OnPaint(Toolkit::PaintEventArgs& e) override;
    void OnSizeChanged(Toolkit::EventArgs& e) override;
    void OnMouseDown(Toolkit::MouseEventArgs& e) override;
    void OnMouseWheel(Toolkit::MouseEventArgs& e) override;
    void OnKeyDown(Toolkit::KeyEventArgs& e) override;
    bool IsInputKey(Toolkit::Keys keyData) override;
    void OnGotFocus(Toolkit::EventArgs& e) override;
    void OnLostFocus(Toolkit::EventArgs& e) override;
    void Dispose(bool disposing) override;

private:
    friend class CommonControls::ImageListViewItemList;
    void OnItemAdded(ImageListViewItem& item);
    void OnItemRemoved(ImageListViewItem& item, int index);
    void FitImage(ImageListViewItem& item);
    void UpdateLayout();
    void UpdateScrollRange();
    int ScrollValue() const;
    void Select(ImageListViewItem& item);
    void ClearSelection();

    ImageListViewItemList m_items{this};
    ImageListViewMetrics m_metrics;
    Toolkit::Color m_selectionLineColor = Toolkit::Color::FromArgb(0, 255, 255);
    Toolkit::Color m_transparentColor = Toolkit::Color::FromArgb(255, 127, 0, 0);
    Toolkit::BorderStyle m_borderStyle = Toolkit::BorderStyle::None;
    Toolkit::VScrollBar* m_scrollBar = nullptr;
    ImageListViewGrid m_grid;
    ImageListViewItem* m_focusedItem = nullptr;
    ImageListViewItem* m_rangeSelectionStartItem = nullptr;
    std::vector<ImageListViewItem*> m_selectedItems;
    std::vector<std::pair<ImageListViewItem*, Toolkit::Subscription>> m_imageSubscriptions;
    int m_wheelRemainder = 0;
    bool m_fitting = false;
    bool m_disposed = false;
};

}  // namespace CommonControls
