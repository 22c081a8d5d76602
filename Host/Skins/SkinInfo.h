#pragma once
// An installed skin: a folder holding a description file ("skin.txt", with a "Name = ..." line), one
// resource file per window class ("<WindowClass>.skin") and the pictures those files name.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Host {

class SkinInfo {
public:
    static constexpr const char* DescriptionFileName = "skin.txt";
    // Description files larger than this are not read.
    static constexpr std::uintmax_t MaxDescriptionSize = 16 * 1024;

    // ArgumentException("name") for an empty name, ("folder") for an empty folder.
    SkinInfo(std::string name, std::filesystem::path folder, bool isDefault = false);

    // Reads the folder's description; none (and the reason in error) when it has none or it is
    // unreadable, too large or names no skin.
    static std::optional<SkinInfo> FromFolder(const std::filesystem::path& folder, std::string* error = nullptr);

    // The display name ("スタンダード").
    const std::string& Name() const { return m_name; }
    // The folder of the skin's artwork (its resource "assembly").
    const std::filesystem::path& SkinAssembly() const { return m_folder; }
    // Marked "Default = true": the skin used when none (or an unknown one) is chosen.
    bool IsDefault() const { return m_isDefault; }
    // The resource file of a window class inside the folder.
    std::filesystem::path ResourceFile(const std::string& windowClassName) const;

    friend bool operator==(const SkinInfo& a, const SkinInfo& b) { return a.m_name == b.m_name && a.m_folder == b.m_folder; }

private:
    std::string m_name;
    std::filesystem::path m_folder;
    bool m_isDefault = false;
};

using SkinInfoPtr = std::shared_ptr<const SkinInfo>;

}  // namespace Host
