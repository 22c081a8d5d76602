// The thumbnail cache's entry reader: whatever another program (or a damaged disk) left under the
// entry's name is either a valid thumbnail for exactly this file's URI and time, or no entry.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "PhotoLibrary/Thumbnails/ThumbnailCache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzSupport::ScratchFolder folder("cc-fuzz-cache");
    static const PhotoLibrary::ThumbnailCache cache(folder.Path() / "thumbnails");
    PhotoLibrary::ThumbnailFileStamp file;
    file.Path = "/photos/a.jpg";
    file.Uri = "file:///photos/a.jpg";
    file.MTime = 1700000000;
    file.Size = 1234;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    FuzzSupport::WriteFile(cache.EntryPath(file.Uri, PhotoLibrary::ThumbnailSizeClass::Normal), bytes);
    FuzzSupport::WriteFile(cache.FailurePath(file.Uri), bytes);
    if (auto thumbnail = cache.Lookup(file, PhotoLibrary::ThumbnailSizeClass::Normal))
        FuzzSupport::Check(std::int64_t(thumbnail->Width()) * thumbnail->Height() <= 2048LL * 2048,
                           "an entry larger than the cache's pixel limit");
    (void)cache.HasFailure(file);
    return 0;
}
