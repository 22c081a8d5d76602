/*
 * Reads and parses skin text files. Load checks the file and reads it whole. Parse then splits the
 * text into lines and fills an ordered list of entries, plus a map from each key to its index that
 * Find uses. Bad lines become warnings; only a file that cannot be read sets the error.
 */
#include "Host/Skins/SkinTextFile.h"

#include <fstream>
#include <system_error>

namespace Host {

namespace {

// Strips spaces, tabs and carriage returns, so files with CRLF line ends parse like files with LF.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

}  // namespace

bool SkinTextFile::IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        std::uint32_t code = 0;
        // A NUL byte is refused, even though it is valid UTF-8.
        if (c < 0x80) { ++i; if (c == 0) return false; continue; }
        if ((c & 0xE0) == 0xC0) { extra = 1; code = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; code = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; code = c & 0x07; }
        else return false;
        // A sequence cut short by the end of the text is invalid.
        if (i + extra >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            // For the bytes C3 A9, the lead gives 0x03 and the continuation 0x29, so code = (0x03
            // << 6) | 0x29 = 0xE9. That is at least 0x80, so it is accepted. C0 80 gives 0 and is
            // refused as overlong.
            code = (code << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF.
        if ((extra == 1 && code < 0x80) || (extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000) ||
            (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        i += extra + 1;
    }
    return true;
}

bool SkinTextFile::Load(const std::filesystem::path& path, std::uintmax_t maxSize) {
    // All state is cleared first, so a reused object keeps nothing from an earlier file, even when
    // this load fails.
    m_entries.clear();
    m_index.clear();
    m_warnings.clear();
    m_error.clear();
    std::error_code ec;
    // The status follows links: a link to a FIFO or a device is refused like the thing itself
    // (opening a FIFO would block the user-interface thread).
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        m_error = path.string() + ": not found";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        m_error = path.string() + ": not a regular file";
        return false;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > maxSize) {
        m_error = path.string() + (ec ? ": unreadable" : ": too large");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        m_error = path.string() + ": unreadable";
        return false;
    }
    // The buffer is sized from file_size, then shrunk to what was actually read in case the file
    // got shorter in between.
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        m_error = path.string() + ": unreadable";
        return false;
    }
    Parse(text, path.filename().string());
    return true;
}

void SkinTextFile::Parse(std::string_view text, const std::string& origin) {
    // A byte-order mark from an editor is not part of the first key.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int lineNumber = 0;
    std::size_t pos = 0;
    // The loop ends on the break once the last line is handled. A final line without a newline is
    // still parsed, and empty text runs once and adds nothing.
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        const std::string where = origin + ":" + std::to_string(lineNumber) + ": ";
        const std::string_view line = Trim(raw);
        if (line.empty() || line[0] == '#') {
            if (end == text.size()) break;
            continue;
        }
        if (!IsValidUtf8(raw)) {
            m_warnings.push_back(where + "not UTF-8 text, skipped");
        } else if (const auto eq = line.find('='); eq == std::string_view::npos) {
            m_warnings.push_back(where + "not \"Key = Value\", skipped");
        } else {
            const std::string key(Trim(line.substr(0, eq)));
            const std::string value(Trim(line.substr(eq + 1)));
            if (key.empty()) {
                m_warnings.push_back(where + "empty key, skipped");
            } else {
                // A repeated key keeps its first position in Entries() but takes the later value
                // and line number.
                if (const auto found = m_index.find(key); found != m_index.end()) {
                    m_warnings.push_back(where + "\"" + key + "\" given again; the last value counts");
                    m_entries[found->second].Value = value;
                    m_entries[found->second].Line = lineNumber;
                } else {
                    m_index.emplace(key, m_entries.size());
                    m_entries.push_back({key, value, lineNumber});
                }
            }
        }
        if (end == text.size()) break;
    }
}

// The pointer stays valid until the next Load or Parse changes m_entries. Parse on its own adds to
// the existing entries without clearing them.
const std::string* SkinTextFile::Find(const std::string& key) const {
    const auto found = m_index.find(key);
    return found == m_index.end() ? nullptr : &m_entries[found->second].Value;
}

}  // namespace Host
