#pragma once
// Texts describing a media object for the popup string and the property windows.
#include <string>
#include <vector>

#include "Host/Media/MediaObjectBase.h"

namespace Host {

struct PropertyWindowTextItem {
    std::string Description;  // one line, "名前: IMG_0001.JPG"
    bool IsImportant = false;  // drawn emphasised
};

class PropertyProvider {
public:
    virtual ~PropertyProvider() = default;
    // For a file (an object with a StoredSize): 名前 (important), 日付, サイズ (bytes as KB/MB), 大きさ
    // (pixels, when readable).
    // For other objects: 名前 and 日付. Empty for null.
    virtual std::vector<PropertyWindowTextItem> GetTextItems(const MediaObjectBase* obj) const;

    // "2024/05/03 14:07" in local time.
    static std::string FormatDate(MediaObjectBase::Clock::time_point date);
    // "812 バイト", "12.5 KB", "3.4 MB", "1.2 GB".
    static std::string FormatFileSize(std::uintmax_t bytes);
};

}  // namespace Host
