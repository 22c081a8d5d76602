#pragma once
// Where a picture named by a skin file lies: only inside the skin's own folder. A name that is
// absolute, climbs out with "..", holds a backslash or a NUL, or leads (through a link) to a file
// outside the folder is refused, so that a skin cannot make the program read any other file.
#include <filesystem>
#include <optional>
#include <string>

namespace Host {

class SkinPicturePath {
public:
    // The file's canonical path, or none with the reason in error.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& skinFolder, const std::string& name,
                                                        std::string* error = nullptr);
};

}  // namespace Host
