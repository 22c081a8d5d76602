/*
 * Keeps two fixed tables filled by the constructor, one from names to strings and one from names
 * to picture paths, behind a single shared instance created on first use. The static shortcuts
 * forward to that instance. A string lookup of an unknown name gives an empty string; a picture
 * lookup gives null, and a known name is turned into its path and loaded from the Images() store.
 */
#include "CommonControls/Panels/CommonControlsResources.h"


#include "CommonControls/Resources/Images.h"

namespace CommonControls::Panels {

CommonControlsResources::CommonControlsResources()
    : m_strings{{"AxisDescriptionWindow.RemainTimeFormat", "あと{0}秒で閉じます。"}},
      m_bitmapPaths{{"zp-curmkl", "DepthScrollBar/zp-curmkl.png"}, {"zp-curmkr", "DepthScrollBar/zp-curmkr.png"}} {}

CommonControlsResources& CommonControlsResources::Resources() {
    // A function-local static is initialised exactly once even when first reached by several threads.
    static CommonControlsResources instance;
    return instance;
}

std::string CommonControlsResources::GetStringResource(const std::string& name) {
    return Resources().GetString(name);
}

std::shared_ptr<Toolkit::Bitmap> CommonControlsResources::GetBitmapResource(const std::string& name) {
    return Resources().GetBitmap(name);
}

std::string CommonControlsResources::GetString(const std::string& name) const {
    const auto it = m_strings.find(name);
    return it == m_strings.end() ? std::string() : it->second;
}

std::shared_ptr<Toolkit::Bitmap> CommonControlsResources::GetBitmap(const std::string& name) const {
    const auto it = m_bitmapPaths.find(name);
    // An unknown name stops here, so the Images() store is only asked for paths listed in the
    // constructor, e.g. "zp-curmkl" becomes "DepthScrollBar/zp-curmkl.png".
    if (it == m_bitmapPaths.end()) return nullptr;
    return CommonControls::Resources::Images().GetBitmap(it->second);
}

}  // namespace CommonControls::Panels
