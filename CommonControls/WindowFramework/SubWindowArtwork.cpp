#include "CommonControls/WindowFramework/SubWindowArtwork.h"

#include <map>

#include "CommonControls/Resources/SubWindowImageData.h"
#include "Toolkit/EmbeddedBitmap.h"
#include "Toolkit/Exceptions.h"

namespace CommonControls {

std::shared_ptr<Toolkit::Bitmap> SubWindowArtwork::Picture(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Toolkit::Bitmap>> decoded;
    if (auto it = decoded.find(name); it != decoded.end()) return it->second;
    for (const SubWindowImageData::Entry& entry : SubWindowImageData::All()) {
        if (name != entry.Name) continue;
        std::shared_ptr<Toolkit::Bitmap> bitmap = Toolkit::EmbeddedBitmap::Decode(entry.Data, entry.Size);
        decoded.emplace(name, bitmap);
        return bitmap;
    }
    throw Toolkit::ArgumentException("name", "画像が見つかりません: " + name);
}

}  // namespace CommonControls
