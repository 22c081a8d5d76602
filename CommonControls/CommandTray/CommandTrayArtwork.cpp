/*
 * Paints the small-tray pictures for the command tray's title-bar button over clones of the
 * frame's three minimise pictures. Each clone gets a light framed strip with two grey lines. The
 * set is built on the first call and then kept in a function-local static.
 */
#include "CommonControls/CommandTray/CommandTrayArtwork.h"

#include "CommonControls/WindowFramework/SubWindowArtwork.h"
#include "Toolkit/Graphics.h"

namespace CommonControls {

namespace {

// subw-minw_up / _mo / _dw: the minimise picture with a small tray (a framed strip of two rows)
// over its glyph.
std::shared_ptr<Toolkit::Bitmap> SmallTrayPicture(const std::string& frame, int shift) {
    std::shared_ptr<Toolkit::Bitmap> picture = SubWindowArtwork::Picture(frame)->Clone();
    auto g = Toolkit::Graphics::FromImage(*picture);
    // The strip is 9 by 8 at (6, 7), or at (7, 8) when shift is 1, so the pushed look seems
    // pressed in along with the glyph under it.
    const Toolkit::Rectangle tray(6 + shift, 7 + shift, 9, 8);
    g->FillRectangle(Toolkit::SolidBrush(Toolkit::Color::FromArgb(236, 236, 228)), tray);
    g->DrawRectangle(Toolkit::Pen(Toolkit::Color::FromArgb(40, 40, 40)), tray);
    // For shift 0 the strip spans x 6 to 15, so both lines run from x 8 to 13, at y 10 and y 12.
    g->DrawLine(Toolkit::Pen(Toolkit::Color::FromArgb(90, 90, 90)), tray.X + 2, tray.Y + 3, tray.Right() - 2, tray.Y + 3);
    g->DrawLine(Toolkit::Pen(Toolkit::Color::FromArgb(90, 90, 90)), tray.X + 2, tray.Y + 5, tray.Right() - 2, tray.Y + 5);
    g->Dispose();
    return picture;
}

}  // namespace

const StateImageSet& CommandTrayArtwork::SmallTrayButtonImages() {
    // Only the pushed look passes shift 1.
    static const StateImageSet images{{StateImageButtonState::Normal, SmallTrayPicture("MinimizeNormal", 0)},
                                      {StateImageButtonState::MouseOn, SmallTrayPicture("MinimizeMouseOn", 0)},
                                      {StateImageButtonState::Pushed, SmallTrayPicture("MinimizePushed", 1)}};
    return images;
}

}  // namespace CommonControls
