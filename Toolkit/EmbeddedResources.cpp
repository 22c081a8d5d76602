/*
 * Looks up files in a caller-owned static table by exact name, with a linear scan. GetBitmap
 * decodes a file through QImage on first request and caches the shared Bitmap under a mutex, so
 * later calls return the same object.
 */
#include "Toolkit/EmbeddedResources.h"

#include <QImage>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Internal/QtBridge.h"

namespace Toolkit {

// A null table or a zero count collapses to no files, so Names and Find see an empty table.
EmbeddedResources::EmbeddedResources(const EmbeddedFile* files, std::size_t count)
    : m_files(count ? files : nullptr), m_count(files ? count : 0) {}

std::vector<std::string> EmbeddedResources::Names() const {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < m_count; ++i) names.emplace_back(m_files[i].Name);
    return names;
}

const EmbeddedFile* EmbeddedResources::Find(std::string_view name) const {
    for (std::size_t i = 0; i < m_count; ++i)
        if (name == m_files[i].Name) return &m_files[i];
    return nullptr;
}

std::shared_ptr<Bitmap> EmbeddedResources::GetBitmap(std::string_view name) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The lock is held across decoding, so concurrent first requests for one name decode it once.
    if (auto it = m_decoded.find(name); it != m_decoded.end()) return it->second;
    const EmbeddedFile* file = Find(name);
    if (!file) throw ArgumentException("name", "埋め込みリソースがありません: " + std::string(name));
    QImage image;
    // 0x7fffffff is the largest int, the length type loadFromData accepts.
    if (file->Size > 0x7fffffff || !image.loadFromData(file->Data, int(file->Size)) || image.isNull())
        throw IOException("埋め込みリソースを画像として読めません: " + std::string(name));
    std::shared_ptr<Bitmap> bitmap = Internal::BitmapFromQImage(std::move(image));
    // Failures throw before this point and are not cached, so a retry decodes again.
    m_decoded.emplace(std::string(name), bitmap);
    return bitmap;
}

}  // namespace Toolkit
