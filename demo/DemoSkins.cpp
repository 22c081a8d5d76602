/*
 * Finds the skin folders from the running program's path, read through the /proc/self/exe link; if
 * that link cannot be read, the list is empty.
 */
#include "DemoSkins.h"

#include <system_error>

namespace Demo {

std::vector<std::filesystem::path> DemoSkins::Folders() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return FoldersBeside(program);
}

std::vector<std::filesystem::path> DemoSkins::FoldersBeside(const std::filesystem::path& program) {
    const std::filesystem::path dir = program.parent_path();
    // For example, /opt/x/bin/demo gives /opt/x/bin/skins and /opt/x/share/cc-demo/skins.
    return {dir / "skins", (dir / ".." / "share" / "cc-demo" / "skins").lexically_normal()};
}

}  // namespace Demo
