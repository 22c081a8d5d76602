#pragma once
// Persistent key/value settings kept in the INI dialect of Qt's QSettings (IniFormat), so that the
// files stay readable and editable by Qt tools and by hand, and saved so that a crash, a full disk or
// any other I/O failure never leaves a truncated or half-written file behind.
//
// Keys are '/'-separated paths ("GridView/LastFolder"); the first segment becomes the INI section,
// keys without a '/' go to [General]. Values are strings, ints, doubles, bools or rectangles. An INI
// file carries no types: after a reload every scalar is text again, and the typed getters convert
// it. In memory the store behaves exactly as if it had been reloaded, so a getter never succeeds
// before a save and fails after it.
//
// Failures:
//  - Reading never throws for file contents. A missing file gives an empty store. A file that cannot
//    be read (a folder, a FIFO, no permission, too large) or that is corrupt (invalid UTF-8, a line
//    that is not a section, a comment or key=value, an unterminated quote) gives an empty store and
//    a warning: a damaged file is not trusted in part. A value of a type the store does not hold
//    (a list, a byte array) is skipped with a warning; the rest of the file is kept.
//  - Nothing read is lost by a save: every value read from the file, readable or not, is written
//    back with its text exactly as it was read until the program sets or removes its key. A file
//    that was damaged (corrupt, too large, unreadable) is first copied beside itself to
//    "<name>.bak-YYYYMMDD-HHMMSS" (a free name is found; no backup is overwritten); if that copy
//    fails, the save is refused and the damaged file stays.
//  - A getter whose value is present but not convertible returns the default and records a warning.
//  - Saving reports failures through SaveResult, never by throwing: a failed save is an expected
//    event on a desktop (full disk, read-only home) that the caller shows or logs.
//  - Invalid keys and values given by the program (empty key segments, invalid UTF-8, NaN) throw
//    ArgumentException / ArgumentOutOfRangeException.
// Not thread-safe; use from one thread.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Toolkit/AtomicFileWriter.h"
#include "Toolkit/Geometry.h"

namespace Toolkit {

class SettingsStore {
public:
    using Value = std::variant<std::string, int, double, bool, Rectangle>;

    // Files larger than this are not read (a settings file is a few kilobytes; anything larger is
    // not ours).
    static constexpr std::size_t MaxFileSize = 1 << 20;

    // Replaces the contents with those of the file and clears the warnings (see the header comment
    // for what happens with missing, unreadable and corrupt files).
    void Load(const std::filesystem::path& path);
    // As Load, from INI text; origin names the source in warnings. Returns false if the text was
    // rejected as corrupt (the store is then empty).
    bool LoadFromText(std::string_view text, const std::string& origin = "text");

    // Writes every value with an AtomicFileWriter, creating missing folders. The store itself is not
    // changed.
    // backupTime names the backup of a damaged file (the current time when not given).
    [[nodiscard]] SaveResult Save(const std::filesystem::path& path, FileWriter& writer = FileWriter::Default(),
                                  std::optional<std::time_t> backupTime = std::nullopt) const;
    // The INI text Save writes.
    std::string ToText() const;

    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void SetDouble(const std::string& key, double value);  // NaN and infinities are rejected
    void SetBool(const std::string& key, bool value);
    void SetRectangle(const std::string& key, const Rectangle& value);

    // The value converted to the type asked for; defaultValue when the key is missing, and
    // defaultValue plus a warning when the value cannot be converted. Texts convert to numbers only
    // when the whole text is the number; bools accept true/false (any case) and 1/0.
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    int GetInt(const std::string& key, int defaultValue) const;
    double GetDouble(const std::string& key, double defaultValue) const;
    bool GetBool(const std::string& key, bool defaultValue) const;
    Rectangle GetRectangle(const std::string& key, const Rectangle& defaultValue) const;

    bool Contains(const std::string& key) const { return m_values.count(key) != 0; }
    // Whether the key has anything to write: a value, or text read from the file that the store
    // could not convert (kept as it was).
    bool ContainsEntry(const std::string& key) const { return Contains(key) || m_rawText.count(key) != 0; }
    void Remove(const std::string& key) {
        m_values.erase(key);
        m_rawText.erase(key);
    }
    void Clear() {
        m_values.clear();
        m_rawText.clear();
    }
    std::vector<std::string> Keys() const;

    // What Load and the getters found wrong, oldest first. Cleared by Load and LoadFromText.
    const std::vector<std::string>& Warnings() const { return m_warnings; }
    void ClearWarnings() { m_warnings.clear(); }

private:
    void Set(const std::string& key, Value value);
    void Warn(std::string message) const;
    // The text a scalar value has in the file; false for a rectangle.
    static bool TextOf(const Value& value, std::string& text);

    // The file a damaged load came from, told apart by device, inode, size and modification time:
    // while that very file is still in place a save backs it up first.
    struct FileIdentity {
        dev_t Device = 0;
        ino_t Inode = 0;
        off_t Size = 0;
        std::int64_t ModifiedNs = 0;
        bool operator==(const FileIdentity&) const = default;
    };
    static std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);
    SaveResult BackUpDamagedFile(const std::filesystem::path& path, FileWriter& writer, std::time_t time) const;

    std::map<std::string, Value> m_values;
    // The value text as read (after '='), for each key read from a file and not set since.
    std::map<std::string, std::string> m_rawText;
    std::optional<FileIdentity> m_damagedFile;
    mutable std::vector<std::string> m_warnings;
};

}  // namespace Toolkit
