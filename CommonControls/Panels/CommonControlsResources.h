#pragma once
// The library's common resources: the axis window's countdown format and the depth scroll bar's
// front-table markers. Resources() is created once, on first use, from any thread.
#include <map>
#include <memory>
#include <string>

#include "Toolkit/Bitmap.h"

namespace CommonControls::Panels {

class CommonControlsResources {
public:
    CommonControlsResources();

    // The shared instance; thread-safe creation.
    static CommonControlsResources& Resources();
    // Shortcuts over Resources(); an unknown name gives "" / null.
    static std::string GetStringResource(const std::string& name);
    static std::shared_ptr<Toolkit::Bitmap> GetBitmapResource(const std::string& name);

    std::string GetString(const std::string& name) const;
    // Shared read-only pictures (Clone() to change one).
    std::shared_ptr<Toolkit::Bitmap> GetBitmap(const std::string& name) const;

private:
    std::map<std::string, std::string> m_strings;
    std::map<std::string, std::string> m_bitmapPaths;
};

}  // namespace CommonControls::Panels
