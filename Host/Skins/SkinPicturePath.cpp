/*
 * Turns a picture name from a skin file into a canonical path inside the skin folder. Cheap text
 * checks run first. Then both paths are canonicalised, which follows links and requires that they
 * exist, and the two results are compared.
 */
#include "Host/Skins/SkinPicturePath.h"

#include <system_error>

namespace Host {

std::optional<std::filesystem::path> SkinPicturePath::Resolve(const std::filesystem::path& skinFolder,
                                                              const std::string& name, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::filesystem::path> {
        if (error) *error = "picture \"" + name + "\": " + why;
        return std::nullopt;
    };
    if (skinFolder.empty()) return fail("no skin folder");
    if (name.empty()) return fail("empty name");
    // A backslash is refused outright, so it can never act as a separator that the ".." check
    // below would miss.
    if (name.find('\0') != std::string::npos || name.find('\\') != std::string::npos) return fail("invalid characters");
    const std::filesystem::path relative(name);
    if (relative.is_absolute() || relative.has_root_path()) return fail("absolute paths are not allowed");
    for (const auto& part : relative)
        if (part == "..") return fail("\"..\" is not allowed");

    std::error_code ec;
    const std::filesystem::path root = std::filesystem::canonical(skinFolder, ec);
    if (ec) return fail("the skin folder is unreadable");
    const std::filesystem::path file = std::filesystem::canonical(root / relative, ec);
    if (ec) return fail("not found");
    // Links inside the folder are fine as long as they end inside it.
    const std::filesystem::path inside = file.lexically_relative(root);
    // With root /s/blue, the file /s/blue/img/a.png gives "img/a.png" and passes. The file
    // /s/other.png gives "../other.png" and the folder itself gives "."; both are refused, and so
    // is the empty result for a file on another root.
    if (inside.empty() || *inside.begin() == ".." || inside == ".") return fail("outside the skin folder");
    if (!std::filesystem::is_regular_file(file, ec)) return fail("not a regular file");
    return file;
}

}  // namespace Host
