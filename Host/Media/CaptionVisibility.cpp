/*
 * Keeps the hidden-caption flag as whether one metadata entry exists: if it exists, the caption is
 * hidden, whatever value it holds.
 */
#include "Host/Media/CaptionVisibility.h"

namespace Host {

bool CaptionVisibility::HideCaption(const MediaObjectBase& object) { return object.ContainsMetadata(MetadataName); }

void CaptionVisibility::SetHideCaption(MediaObjectBase& object, bool value) {
    if (value) object.AddMetadata(MetadataName, true);
    else object.RemoveMetadata(MetadataName);
}

}  // namespace Host
