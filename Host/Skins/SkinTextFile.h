#pragma once
// The text format of skin files: one "Key = Value" per line, blank lines and lines starting with '#'
// ignored, UTF-8. Reading never throws: a file that is missing, not a regular file or too large is an
// error; a line that is not "Key = Value" or not valid UTF-8 is skipped with a warning, the rest kept.
// A key given twice keeps its last value (with a warning).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Host {

class SkinTextFile {
public:
    struct Entry {
        std::string Key;
        std::string Value;
        int Line = 0;
    };

    // False (and Error()) when the file could not be read at all.
    bool Load(const std::filesystem::path& path, std::uintmax_t maxSize);
    // origin names the source in warnings.
    void Parse(std::string_view text, const std::string& origin);

    const std::vector<Entry>& Entries() const { return m_entries; }
    const std::string* Find(const std::string& key) const;
    const std::string& Error() const { return m_error; }
    const std::vector<std::string>& Warnings() const { return m_warnings; }

    static bool IsValidUtf8(std::string_view text);

private:
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, std::size_t> m_index;
    std::string m_error;
    std::vector<std::string> m_warnings;
};

}  // namespace Host
