#pragma once
// The sub-window frame's pictures, compiled into the library from
// CommonControls/Resources/Images/SubWindow/ (drawn by scripts/artwork/make-subwindow-artwork.sh).
// Each picture is decoded once and shared by every window that shows it: treat it as read-only.
#include <memory>
#include <string>

#include "Toolkit/Bitmap.h"

namespace CommonControls {

class SubWindowArtwork {
public:
    // "TitleLeft", "TitleCenter", "TitleRight", "Grip", "Background", and the title buttons as
    // glyph + state: "Close", "Maximize", "Restore", "Minimize", "Help" with "Normal", "Pushed",
    // "MouseOn" ("CloseMouseOn"). ArgumentException("name") for an unknown name.
    static std::shared_ptr<Toolkit::Bitmap> Picture(const std::string& name);
};

}  // namespace CommonControls
