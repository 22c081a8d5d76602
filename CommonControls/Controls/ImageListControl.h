#pragma once
// A row of pictures, each letter-boxed into a square cell (optionally with its caption below),
// scrolled sideways by whole pictures and selected by clicking with the usual Shift (range from the
// last clicked picture) and Control (toggle) conventions. The host fills Items and reads the
// selection; the control follows every change of the collection.
//
// The cell side is the surface height less the margins (and the caption line when ShowItemText);
// a change of ShowItemText takes effect at the next size change. A surface too small for a cell
// shows nothing and scrolls nothing.
#include <memory>
#include <vector>

#include "CommonControls/Controls/ImageListItem.h"
#include "CommonControls/Panels/DoubleBufferedControl.h"
#include "Toolkit/Control.h"
#include "Toolkit/HScrollBar.h"
#include "Toolkit/ObservableCollection.h"

namespace CommonControls {

class ImageListControl : public Toolkit::Control {
public:
    using ImageListItem = CommonControls::ImageListItem;
    using ItemPtr = std::shared_ptr<ImageListItem>;
    using ItemCollection = Toolkit::ObservableCollection<ItemPtr>;

    static constexpr int s_margin = 2;
    static constexpr int s_textMargin = 2;
    static constexpr Toolkit::Color SelectionColor = Toolkit::Color::FromArgb(255, 37, 179, 255);

    ImageListControl();
    ~ImageListControl() override;
    using Control::Dispose;

    ItemCollection& Items() { return m_items; }
    const ItemCollection& Items() const { return m_items; }
    // Indices of the selected items, ascending.
    std::vector<int> SelectedIndices() const;

    bool ShowItemText() const { return m_showItemText; }
    void SetShowItemText(bool value) { m_showItemText = value; }
    bool SingleSelection() const { return m_singleSelection; }
    void SetSingleSelection(bool value) { m_singleSelection = value; }
    bool HideSelection() const { return m_hideSelection; }
    void SetHideSelection(bool value) { m_hideSelection = value; }
    bool DeselectItemOnClickSpace() const { return m_deselectItemOnClickSpace; }
    void SetDeselectItemOnClickSpace(bool value) { m_deselectItemOnClickSpace = value; }

    // The square cell side (0 or less when the surface is too small).
    int CellSize() const { return m_imageHeight; }
    // Where the item at the display slot (0 = the first shown) is drawn, before the selection frame.
    Toolkit::Rectangle ItemRectangle(int slot, const ImageListItem& item) const;

    Panels::DoubleBufferedControl& ImageViewControl() const { return *m_imageViewControl; }
    Toolkit::HScrollBar& HScrollBar() const { return *m_hScrollBar; }

    Toolkit::Event<Toolkit::EventArgs> SelectChanged;

protected:
    virtual void OnSelectChanged(Toolkit::EventArgs& e);
    void Dispose(bool disposing) override;

private:
    void UpdateCellSize();
    void UpdateScrollBar();
    void ScrollTo(int value);
    void OnItemsChanged(const ItemCollection::Args& e);
    void PaintSurface(Toolkit::PaintEventArgs& e);
    void ClickSurface(const Toolkit::MouseEventArgs& e);
    int HitTest(Toolkit::Point point) const;
    void DeselectAll();

    bool m_showItemText = false;
    bool m_singleSelection = false;
    bool m_hideSelection = false;
    bool m_deselectItemOnClickSpace = true;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    int m_lastClickFace = 0;
    ItemCollection m_items;
    Panels::DoubleBufferedControl* m_imageViewControl = nullptr;
    Toolkit::HScrollBar* m_hScrollBar = nullptr;
    std::vector<Toolkit::Subscription> m_subscriptions;
};

}  // namespace CommonControls
