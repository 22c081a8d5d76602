/*
 * Builds sample media objects. An empty name becomes a numbered default, and each object gets a
 * thumbnail source sized by PictureSize. PictureSize picks an aspect from the object's number.
 */
#include "Host/Media/GeneratedMediaObject.h"

#include <cstdlib>

#include "Host/Media/GeneratedThumbnailSource.h"

namespace Host {

namespace {

struct ConstructibleGeneratedMediaObject : GeneratedMediaObject {
    ConstructibleGeneratedMediaObject(int number, std::string name, Clock::time_point date)
        : GeneratedMediaObject(number, std::move(name), date) {}
};

}  // namespace

GeneratedMediaObject::GeneratedMediaObject(int number, std::string name, Clock::time_point date)
    : m_number(number), m_name(name.empty() ? "サンプル " + std::to_string(number) : std::move(name)), m_date(date) {
    // Members are initialised before the body runs, so PictureSize already sees m_number.
    SetThumbnailSource(std::make_shared<GeneratedThumbnailSource>(number, PictureSize()));
}

std::shared_ptr<GeneratedMediaObject> GeneratedMediaObject::Create(int number, std::string name, Clock::time_point date) {
    return std::make_shared<ConstructibleGeneratedMediaObject>(number, std::move(name), date);
}

Toolkit::Size GeneratedMediaObject::PictureSize() const {
    // Mostly landscape 4:3, every fifth portrait, every seventh square: enough variety to see the
    // presenter fit pictures of any aspect.
    int n = std::abs(m_number);
    if (n % 7 == 3) return {224, 224};
    if (n % 5 == 2) return {192, 256};
    return {256, 192};
}

}  // namespace Host
