#pragma once
// The resource set of one window class in one skin: the skin folder's "<WindowClass>.skin" file of
// "Object.Property = value" lines ("$this" is the window itself, other objects are child controls by
// name). ApplyResources assigns every stored value of an object to that property of the target, in
// the file's order; properties without a stored value keep theirs.
//
// A broken skin never stops the window: a file that cannot be read, a line that is not a key, an
// unknown property, a value that does not convert and a picture that cannot be read (or lies
// outside the skin's folder) are each skipped with a line in Warnings(). A skin without a file for
// the class simply changes nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "Host/Skins/SkinInfo.h"
#include "Host/Skins/SkinPropertyRegistry.h"
#include "Host/Skins/SkinTextFile.h"

namespace Host {

class SkinResourceManager {
public:
    static constexpr std::uintmax_t MaxResourceFileSize = 256 * 1024;

    SkinResourceManager(std::string windowClassName, const SkinInfo& skin,
                        const SkinPropertyRegistry& registry = SkinPropertyRegistry::Instance());

    const std::string& WindowClassName() const { return m_windowClassName; }
    // Whether the skin has a resource set for the class.
    bool HasResources() const { return m_loaded; }
    void ApplyResources(Toolkit::Control& target, const std::string& objectName);
    // What was skipped, for the host to show; each line names the skin, the file and the key.
    const std::vector<std::string>& Warnings() const { return m_warnings; }

private:
    std::string m_windowClassName;
    SkinInfo m_skin;
    const SkinPropertyRegistry& m_registry;
    SkinTextFile m_file;
    bool m_loaded = false;
    std::vector<std::string> m_warnings;
};

}  // namespace Host
