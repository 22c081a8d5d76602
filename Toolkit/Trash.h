#pragma once
// Moves files and folders to the desktop's trash (the freedesktop trash under $XDG_DATA_HOME/Trash
// for files on the home volume), from where the user can restore them.
#include <string>

namespace Toolkit {

struct TrashResult {
    bool moved = false;
    std::string trashedPath;  // where the item went, when known
    std::string error;        // why not, when not moved
};

class Trash {
public:
    // ArgumentException("path") for an empty path. A missing file is not moved (error says so).
    static TrashResult MoveToTrash(const std::string& path);
};

}  // namespace Toolkit
