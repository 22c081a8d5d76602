#pragma once
// Draws a grid item as a card: background, the thumbnail fitted into its bounds with its aspect
// kept, and a caption strip with the object's name (shortened with an ellipsis). The look tells
// the states apart: normal (dark card), selected (blue card with a bright blue border) and command
// target (an orange corner mark), combinable. Pictures go through DrawImage with the item's image
// attributes; plain colours are tinted by the same matrix, so the whole card darkens with depth.
//
// Thumbnails come from the media object's IThumbnailSource (requested on draw); while there is none
// a neutral frame is drawn.
#include "Host/GridModel/IGridView3DItemPresenter.h"
#include "Toolkit/Color.h"

namespace Host {

class ThumbnailItemPresenter : public IGridView3DItemPresenter {
public:
    ThumbnailItemPresenter() = default;

    // Keeps the proposed size (negative parts become 0).
    Toolkit::Size GetItemSize(Toolkit::Size proposed) override;
    // A margin all round and the caption strip at the bottom (no strip when captions are off or
    // the item is too small for text).
    Toolkit::Rectangle GetThumbnailBounds(Toolkit::Size itemSize) override;
    void Present(ItemPresentArgs& e) override;

    bool ShowCaption() const { return m_showCaption; }
    void SetShowCaption(bool value) { m_showCaption = value; }

    // Height of the caption strip for an item of that height (0 when captions are off).
    int CaptionHeight(int itemHeight) const;
    // The rectangle a picture of pictureSize takes when fitted into bounds, centred, aspect kept.
    static Toolkit::Rectangle FitInto(Toolkit::Size pictureSize, const Toolkit::Rectangle& bounds);

    static constexpr Toolkit::Color NormalBackground = Toolkit::Color::FromArgb(255, 48, 50, 54);
    static constexpr Toolkit::Color SelectedBackground = Toolkit::Color::FromArgb(255, 38, 92, 170);
    static constexpr Toolkit::Color SelectedBorder = Toolkit::Color::FromArgb(255, 110, 180, 255);
    static constexpr Toolkit::Color CommandTargetMark = Toolkit::Color::FromArgb(255, 255, 140, 0);
    static constexpr Toolkit::Color CaptionText = Toolkit::Color::FromArgb(255, 230, 230, 230);

private:
    bool m_showCaption = true;
};

}  // namespace Host
