#pragma once
// Names of metadata entries that the host and the control library attach to media objects for
// their own bookkeeping (not user-visible metadata).
#include <string_view>

namespace Host {

struct InternalMetadataClassNames {
    // The cached rendering of an object's grid item (a std::shared_ptr<Toolkit::Bitmap>). Its presence
    // means the item's picture is up to date; whoever changes what the picture shows (selection,
    // command-target marking, size, a newly loaded thumbnail) removes it so the item renders anew.
    static constexpr std::string_view GridView3DItemVisualCache = "GridView3DItemVisualCache";
};

}  // namespace Host
