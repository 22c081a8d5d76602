/*
 * Describes one skin: its name, folder and whether it is the default. FromFolder reads the
 * folder's description file, requires a non-empty Name, and reports failures through the optional
 * error string instead of throwing.
 */
#include "Host/Skins/SkinInfo.h"

#include "Host/Skins/SkinTextFile.h"
#include "Toolkit/Exceptions.h"

namespace Host {

SkinInfo::SkinInfo(std::string name, std::filesystem::path folder, bool isDefault)
    : m_name(std::move(name)), m_folder(std::move(folder)), m_isDefault(isDefault) {
    if (m_name.empty()) throw Toolkit::ArgumentException("name", "スキン名が空です。");
    if (m_folder.empty()) throw Toolkit::ArgumentException("folder", "スキンのフォルダーが空です。");
}

std::optional<SkinInfo> SkinInfo::FromFolder(const std::filesystem::path& folder, std::string* error) {
    SkinTextFile description;
    if (!description.Load(folder / DescriptionFileName, MaxDescriptionSize)) {
        // The error text is written only when the caller passed a place for it.
        if (error) *error = description.Error();
        return std::nullopt;
    }
    const std::string* name = description.Find("Name");
    if (!name || name->empty()) {
        if (error) *error = (folder / DescriptionFileName).string() + ": no Name";
        return std::nullopt;
    }
    const std::string* isDefault = description.Find("Default");
    // Only "true", "True" or "1" count as default; anything else, or no Default entry, gives
    // false.
    return SkinInfo(*name, folder, isDefault && (*isDefault == "true" || *isDefault == "True" || *isDefault == "1"));
}

std::filesystem::path SkinInfo::ResourceFile(const std::string& windowClassName) const {
    // Example: "MainWindow" maps to <folder>/MainWindow.skin.
    return m_folder / (windowClassName + ".skin");
}

}  // namespace Host
