#pragma once
// Files compiled into a library as byte arrays (cmake/EmbedResources.cmake generates the table from
// a folder), looked up by their path relative to that folder ("Buttons/round_normal.png"), so that
// a library's artwork needs no files at run time.
//
//   const Toolkit::EmbeddedResources& images = CommonControls::Resources::Images();
//   std::shared_ptr<Toolkit::Bitmap> normal = images.GetBitmap("StateImages/round_normal.png");
//
// A bitmap is decoded once and then shared by every caller: treat it as read-only (Clone() it to
// change it).
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Toolkit {

class Bitmap;

struct EmbeddedFile {
    const char* Name;
    const unsigned char* Data;
    std::size_t Size;
};

class EmbeddedResources {
public:
    // The table must outlive this object (the generated tables are static).
    EmbeddedResources(const EmbeddedFile* files, std::size_t count);
    EmbeddedResources(const EmbeddedResources&) = delete;
    EmbeddedResources& operator=(const EmbeddedResources&) = delete;

    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // Names in table order (sorted by path).
    std::vector<std::string> Names() const;
    // The file's bytes, or null for an unknown name.
    const EmbeddedFile* Find(std::string_view name) const;
    // The decoded picture, shared. ArgumentException("name") for an unknown name, IOException when the
    // bytes are no picture.
    std::shared_ptr<Bitmap> GetBitmap(std::string_view name) const;

private:
    const EmbeddedFile* m_files;
    std::size_t m_count;
    mutable std::mutex m_mutex;
    mutable std::map<std::string, std::shared_ptr<Bitmap>, std::less<>> m_decoded;
};

}  // namespace Toolkit
