#pragma once
// Whether an item's picture leaves out its caption: set while a popup covers the item and shows its
// own texts. Kept as a metadata entry of the media object; whoever changes it removes the item's
// visual cache entry so that the picture is drawn anew.
#include "Host/Media/MediaObjectBase.h"

namespace Host {

class CaptionVisibility {
public:
    static constexpr std::string_view MetadataName = "HideCaption";
    static bool HideCaption(const MediaObjectBase& object);
    static void SetHideCaption(MediaObjectBase& object, bool value);
};

}  // namespace Host
