#pragma once
// Copies a photo into a folder without ever replacing a file there: a taken name becomes
// "name (2).jpg", "name (3).jpg", ... The bytes go to a hidden temporary file in the folder first,
// which is flushed and then linked under the final name (link fails instead of replacing, so a file
// that appears meanwhile is not lost either); a failed copy leaves nothing behind.
#include <filesystem>
#include <string>

namespace Demo {

struct CopyOutcome {
    bool copied = false;
    std::filesystem::path target;  // where the copy went
    std::string error;             // why not (Japanese, for the user)
};

class FileCopier {
public:
    // The first of "stem.ext", "stem (2).ext", ... that does not exist in folder.
    static std::filesystem::path FreeName(const std::filesystem::path& folder, const std::filesystem::path& fileName);
    static CopyOutcome CopyInto(const std::filesystem::path& source, const std::filesystem::path& folder);
};

}  // namespace Demo
