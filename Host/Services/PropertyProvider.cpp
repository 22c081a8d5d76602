/*
 * Turns a media object into the display lines of the property windows, together with the date and
 * size formatting they use.
 */
#include "Host/Services/PropertyProvider.h"

#include <cstdio>
#include <ctime>

namespace Host {

std::string PropertyProvider::FormatDate(MediaObjectBase::Clock::time_point date) {
    std::time_t t = MediaObjectBase::Clock::to_time_t(date);
    std::tm local{};
    // localtime_r fills tm with years since 1900 and months from 0, hence the +1900 and +1 below.
    localtime_r(&t, &local);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min);
    return buffer;
}

std::string PropertyProvider::FormatFileSize(std::uintmax_t bytes) {
    char buffer[32];
    if (bytes < 1024) {
        std::snprintf(buffer, sizeof buffer, "%ju バイト", bytes);
        return buffer;
    }
    static const char* const units[] = {"KB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes) / 1024;
    int unit = 0;
    // unit stops at 3, so anything from 1024 TB upward stays in TB, for example "2048.0 TB".
    while (value >= 1024 && unit < 3) {
        value /= 1024;
        ++unit;
    }
    std::snprintf(buffer, sizeof buffer, "%.1f %s", value, units[unit]);
    return buffer;
}

std::vector<PropertyWindowTextItem> PropertyProvider::GetTextItems(const MediaObjectBase* obj) const {
    std::vector<PropertyWindowTextItem> items;
    if (!obj) return items;
    items.push_back({"名前: " + obj->DisplayName(), true});
    items.push_back({"日付: " + FormatDate(obj->Date()), false});
    // Size and pixel lines appear only for objects that report a stored size; an empty pixel size
    // adds no line.
    if (std::optional<std::uintmax_t> bytes = obj->StoredSize()) {
        items.push_back({"サイズ: " + FormatFileSize(*bytes), false});
        Toolkit::Size size = obj->PixelSize();
        if (!size.IsEmpty())
            items.push_back({"大きさ: " + std::to_string(size.Width) + " x " + std::to_string(size.Height), false});
    }
    return items;
}

}  // namespace Host
