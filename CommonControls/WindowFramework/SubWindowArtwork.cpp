/*
 * Looks up a named frame picture among the library's compiled images under SubWindow/ with a .png
 * suffix, and throws ArgumentException for names not there.
 */
#include "CommonControls/WindowFramework/SubWindowArtwork.h"

#include "CommonControls/Resources/Images.h"
#include "Toolkit/Exceptions.h"

namespace CommonControls {

std::shared_ptr<Toolkit::Bitmap> SubWindowArtwork::Picture(const std::string& name) {
    const std::string path = "SubWindow/" + name + ".png";
    if (!Resources::Images().Contains(path)) throw Toolkit::ArgumentException("name", "画像が見つかりません: " + name);
    return Resources::Images().GetBitmap(path);
}

}  // namespace CommonControls
