#pragma once
// Where the demo's skins are installed: "skins" beside the program (the build tree) and
// "../share/cc-demo/skins" from it (an installed program).
#include <filesystem>
#include <vector>

namespace Demo {

class DemoSkins {
public:
    static std::vector<std::filesystem::path> Folders();
    // Relative to a given program file (tests).
    static std::vector<std::filesystem::path> FoldersBeside(const std::filesystem::path& program);
};

}  // namespace Demo
