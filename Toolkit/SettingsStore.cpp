/*
 * Keeps settings as key/value pairs in memory and reads and writes them in the INI dialect of Qt's
 * QSettings. Load reads the file with size and type checks; LoadFromText parses it line by line
 * into m_values (typed values) and m_rawText (each entry's original value text). ToText writes the
 * raw text for entries loaded and not since set, so values it cannot interpret survive a round
 * trip; Set drops the raw text so the new value is written. A file that could not be read or
 * parsed is remembered by identity in m_damagedFile, and Save copies that file to a backup before
 * replacing it. Problems are collected as warnings; only the setters throw.
 */
#include "Toolkit/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include "Toolkit/Exceptions.h"

namespace Toolkit {

// ---------------------------------------------------------------------------------------------
// UTF-8 / UTF-16 helpers (the INI escapes count in UTF-16 units, as Qt's strings do)

namespace {

// Decodes one UTF-8 sequence at s[i]; returns the code point and advances i, or -1 if invalid.
long DecodeUtf8(std::string_view s, std::size_t& i) {
    // Precondition: i < s.size(). Bytes below 0x80 are ASCII and take one byte.
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int length = 0;
    long cp = 0;
    // The lead byte's high bits give the sequence length. A stray continuation byte, or a byte of
    // 0xF8 and above, is invalid.
    if ((b0 & 0xE0) == 0xC0) length = 2, cp = b0 & 0x1F;
    else if ((b0 & 0xF0) == 0xE0) length = 3, cp = b0 & 0x0F;
    else if ((b0 & 0xF8) == 0xF0) length = 4, cp = b0 & 0x07;
    else return -1;
    // A sequence cut off by the end of the text is invalid.
    if (i + length > s.size()) return -1;
    for (int k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (b & 0x3F);
    }
    // The minimum per length rejects overlong forms. Example: C0 AF decodes to 0x2F, which is
    // below 0x80, so -1. Surrogates and values past U+10FFFF are rejected too.
    static constexpr long minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
    // i moves only on success, so on failure it still points at the bad byte.
    i += length;
    return cp;
}

// An empty string counts as valid.
bool IsValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();)
        if (DecodeUtf8(s, i) < 0) return false;
    return true;
}

// Expects a valid code point. Example: U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, long cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Example: U+1F600 minus 0x10000 is 0xF600, which gives the pair D83D DE00.
void AppendUtf16(std::u16string& out, long cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

// UTF-16 (possibly built from escapes) to UTF-8; nullopt for an unpaired surrogate.
std::optional<std::string> ToUtf8(const std::u16string& s) {
    // The input can hold lone surrogates from %U or \x escapes, so pairs are checked and not
    // assumed.
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        long cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (i + 1 >= s.size() || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF) return std::nullopt;
            // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[++i] - 0xDC00);
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return std::nullopt;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

const char* const kHex = "0123456789ABCDEF";

// These characters are written into keys unescaped.
bool IsKeyChar(long cp) {
    return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9') || cp == '_' ||
           cp == '-' || cp == '.';
}

// Qt's key escaping: '/' becomes '\', letters, digits and _-. stay, other UTF-16 units become %XX
// (up to U+00FF) or %UXXXX.
std::string EscapeKeyPart(std::string_view key) {
    // Examples: "a b" gives "a%20b", "é" gives "%E9", and U+4E2D gives "%U4E2D". A character above
    // U+FFFF becomes two %U escapes, one per surrogate. '=' is not a key character, so it is
    // escaped and cannot end the key early.
    std::string out;
    for (std::size_t i = 0; i < key.size();) {
        const long cp = DecodeUtf8(key, i);
        // The backslash stands in for '/' within a single key part, because '/' in a stored key
        // separates the section from the rest.
        if (cp == '/') {
            out += '\\';
        } else if (IsKeyChar(cp)) {
            out += static_cast<char>(cp);
        } else if (cp <= 0xFF) {
            out += '%';
            out += kHex[cp >> 4];
            out += kHex[cp & 15];
        } else {
            std::u16string units;
            AppendUtf16(units, cp);
            for (char16_t u : units) {
                out += "%U";
                for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(u >> shift) & 15];
            }
        }
    }
    return out;
}

// The inverse of EscapeKeyPart, tolerant of a '%' that starts no escape (kept as is).
std::optional<std::string> UnescapeKey(std::string_view raw) {
    // The escapes produce UTF-16 units, so the name is gathered as UTF-16 and converted once at
    // the end.
    std::u16string units;
    for (std::size_t i = 0; i < raw.size();) {
        const char c = raw[i];
        if (c == '\\') {
            units += u'/';
            ++i;
        } else if (c == '%' && i + 5 < raw.size() && raw[i + 1] == 'U' && HexValue(raw[i + 2]) >= 0 &&
                   HexValue(raw[i + 3]) >= 0 && HexValue(raw[i + 4]) >= 0 && HexValue(raw[i + 5]) >= 0) {
            units += static_cast<char16_t>((HexValue(raw[i + 2]) << 12) | (HexValue(raw[i + 3]) << 8) |
                                           (HexValue(raw[i + 4]) << 4) | HexValue(raw[i + 5]));
            i += 6;
        } else if (c == '%' && i + 2 < raw.size() && HexValue(raw[i + 1]) >= 0 && HexValue(raw[i + 2]) >= 0) {
            units += static_cast<char16_t>((HexValue(raw[i + 1]) << 4) | HexValue(raw[i + 2]));
            i += 3;
        } else {
            const long cp = DecodeUtf8(raw, i);
            if (cp < 0) return std::nullopt;
            AppendUtf16(units, cp);
        }
    }
    // Fails when the %U escapes leave an unpaired surrogate.
    return ToUtf8(units);
}

// Collapses repeated and outer '/'; empty if nothing is left.
std::string NormalizeKey(std::string_view key) {
    // Examples: "//a///b/" gives "a/b"; "///" gives "".
    std::string out;
    std::size_t i = 0;
    while (i < key.size()) {
        while (i < key.size() && key[i] == '/') ++i;
        const std::size_t start = i;
        while (i < key.size() && key[i] != '/') ++i;
        if (i > start) {
            if (!out.empty()) out += '/';
            out.append(key.substr(start, i - start));
        }
    }
    return out;
}

void ValidateKey(const std::string& key) {
    // A key must already be in normal form, so "a//b", "/a" and "a/" are all rejected.
    if (key.empty() || NormalizeKey(key) != key)
        throw ArgumentException("key", "キーが空であるか、空の区切りを含んでいます。");
    if (!IsValidUtf8(key)) throw ArgumentException("key", "キーが正しい UTF-8 ではありません。");
}

// Qt's reader takes a section called General (any case) for the keys without a section, so a real
// section of that name is written with a '%' in front.
bool IsGeneral(std::string_view name) {
    // The size is checked first, because std::equal then reads exactly seven characters of
    // "general". The comparison ignores case.
    return name.size() == 7 && std::equal(name.begin(), name.end(), "general",
                                           [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

bool IsPlainValueChar(unsigned char c) {
    // Bytes of 0x80 and above (multibyte UTF-8) may stay plain. Characters such as ',', ';', '"'
    // and '\\', which the reader treats specially, force quoting.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
           c == '.' || c == '+' || c == '-' || c == ':' || c == '/' || c >= 0x80;
}

// A text value as Qt's INI reader reads it back unchanged: plain when that is safe, otherwise in
// quotes with C escapes. A leading '@' (Qt's type marker) is doubled.
std::string EscapeString(const std::string& value) {
    std::string text = value;
    // Example: "@x" is written "@@x", and LoadFromText strips one '@' from a leading "@@".
    if (!text.empty() && text.front() == '@') text.insert(text.begin(), '@');
    // Outer spaces need quotes, because the reader drops unquoted outer blanks.
    const bool plain = !text.empty() && text.front() != ' ' && text.back() != ' ' &&
                       std::all_of(text.begin(), text.end(), [](char c) { return IsPlainValueChar(static_cast<unsigned char>(c)); });
    // An empty value is written as nothing after '=' and reads back as empty.
    if (text.empty() || plain) return text;
    std::string out = "\"";
    bool hexPending = false;  // Qt's \x takes every following hex digit, so a digit after one is escaped too
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Example: byte 0x01 followed by 'A' becomes "\x1\x41". Without the second escape, the
        // reader would take "1A" as one hex number.
        const bool escapeAsHex = c < 0x20 || c == 0x7F || (hexPending && HexValue(ch) >= 0);
        hexPending = false;
        if (c == '"') out += "\\\"";
        else if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (escapeAsHex) {
            out += "\\x";
            // Codes below 16 get a single hex digit.
            if (c >= 16) out += kHex[c >> 4];
            out += kHex[c & 15];
            hexPending = true;
        } else {
            out += ch;
        }
    }
    out += '"';
    return out;
}

std::string FormatDouble(double value) {
    char buffer[64];
    // std::to_chars without a format writes the shortest text that reads back as the same double.
    // Example: 3.0 gives "3" and 0.1 gives "0.1".
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12abc" and " 12" fail. std::from_chars does not accept
    // a leading '+'. An out-of-range number sets ec and also fails.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

std::optional<Rectangle> ParseRect(std::string_view text) {
    // "@Rect(x y w h)", as Qt writes it.
    constexpr std::string_view prefix = "@Rect(";
    // Expects non-empty text; callers pass values that start with '@'. Example: "@Rect(10 20 300
    // 200)".
    if (text.substr(0, prefix.size()) != prefix || text.back() != ')') return std::nullopt;
    std::string_view body = text.substr(prefix.size(), text.size() - prefix.size() - 1);
    int numbers[4];
    for (int k = 0; k < 4; ++k) {
        const std::size_t space = body.find(' ');
        // The first three numbers must each be followed by a space and the last must not. An extra
        // space leaves an empty number, which fails to parse.
        if ((k < 3) != (space != std::string_view::npos)) return std::nullopt;
        if (!ParseNumber(body.substr(0, space), numbers[k])) return std::nullopt;
        body = space == std::string_view::npos ? std::string_view() : body.substr(space + 1);
    }
    return Rectangle(numbers[0], numbers[1], numbers[2], numbers[3]);
}

// A stray carriage return counts as a blank: a value or key ending in one could not be written back
// as read, since the reader drops a carriage return before the line's end.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

enum class ValueParse { Ok, List, Corrupt };

// The value part of key=value, unescaped as Qt's INI reader does: quotes group, ';' outside quotes
// starts a comment, ',' outside quotes makes a list, unquoted outer blanks are dropped.
ValueParse UnescapeValue(std::string_view raw, std::u16string& out) {
    bool quoted = false;
    bool list = false;
    // Lists are recorded rather than rejected; the store keeps such a value only as raw text.
    std::size_t keep = 0;  // length of out up to its last character that is not an unquoted blank
    std::size_t i = 0;
    while (i < raw.size()) {
        const char c = raw[i];
        if (!quoted) {
            // Example: "a ; note" gives "a". The blank after 'a' is appended but keep stays at 1,
            // so the resize at the end drops it.
            if (c == ';') break;
            if (c == ',') {
                list = true;
                // Parsing goes on past a comma, so a corrupt item later in the list is still
                // detected.
                ++i;
                continue;
            }
            if (c == ' ' || c == '\t') {
                // Leading unquoted blanks are dropped because out is still empty. Inner ones are
                // kept provisionally and survive only if something kept follows them.
                if (!out.empty()) out += static_cast<char16_t>(c);
                ++i;
                continue;
            }
        }
        if (c == '"') {
            quoted = !quoted;
            ++i;
            // Inside quotes, blanks take the ordinary-character path and advance keep. A closing
            // quote also marks everything before it as kept, so " a " in quotes stays " a ".
            keep = out.size();
            continue;
        }
        if (c == '\\') {
            if (++i >= raw.size()) return ValueParse::Corrupt;  // a continued line: never written by us or Qt
            const char e = raw[i++];
            switch (e) {
                case 'a': out += u'\a'; break;
                case 'b': out += u'\b'; break;
                case 'f': out += u'\f'; break;
                case 'n': out += u'\n'; break;
                case 'r': out += u'\r'; break;
                case 't': out += u'\t'; break;
                case 'v': out += u'\v'; break;
                case 'x': {
                    // Up to four hex digits, so the value fits one UTF-16 unit; a fifth digit
                    // makes the value Corrupt. "\x" with no digits yields unit 0.
                    unsigned value = 0;
                    int digits = 0;
                    while (i < raw.size() && HexValue(raw[i]) >= 0) {
                        value = value * 16 + HexValue(raw[i++]);
                        if (++digits > 4) return ValueParse::Corrupt;
                    }
                    out += static_cast<char16_t>(value);
                    break;
                }
                default:
                    // Octal escapes take up to six digits; a seventh makes the value Corrupt.
                    if (e >= '0' && e <= '7') {
                        unsigned value = e - '0';
                        int digits = 1;
                        while (i < raw.size() && raw[i] >= '0' && raw[i] <= '7') {
                            value = value * 8 + (raw[i++] - '0');
                            if (++digits > 6) return ValueParse::Corrupt;
                        }
                        out += static_cast<char16_t>(value);
                    } else {
                        // \" \' \\ \? and anything else: the character itself.
                        std::size_t at = i - 1;
                        // The escaped character may be multibyte, so it is decoded starting from
                        // its first byte.
                        const long cp = DecodeUtf8(raw, at);
                        if (cp < 0) return ValueParse::Corrupt;
                        AppendUtf16(out, cp);
                        i = at;
                    }
            }
            keep = out.size();
            continue;
        }
        const long cp = DecodeUtf8(raw, i);
        if (cp < 0) return ValueParse::Corrupt;
        AppendUtf16(out, cp);
        keep = out.size();
    }
    // A quote left open makes the value Corrupt.
    if (quoted) return ValueParse::Corrupt;
    // Drops the trailing unquoted blanks that were kept provisionally.
    out.resize(keep);
    return list ? ValueParse::List : ValueParse::Ok;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// SettingsStore

void SettingsStore::Warn(std::string message) const { m_warnings.push_back(std::move(message)); }

// State is reset first, so every early return leaves an empty store and the getters return
// defaults.
void SettingsStore::Load(const std::filesystem::path& path) {
    Clear();
    m_warnings.clear();
    m_damagedFile.reset();
    const std::string name = path.string();
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A missing file is a normal first run: no warning and not marked damaged. Only a symlink
    // whose target is missing warns.
    if (status.type() == std::filesystem::file_type::not_found) {
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec)))
            Warn("設定ファイルのリンク先がありません: " + name);
        return;
    }
    if (ec) {
        Warn("設定ファイルを読めません: " + name + " (" + ec.message() + ")");
        return;
    }
    // A directory or other non-regular path is refused without being marked damaged. IdentityOf
    // would not match it later anyway.
    if (status.type() != std::filesystem::file_type::regular) {
        Warn("設定ファイルが通常のファイルではありません: " + name);
        return;
    }
    // O_NONBLOCK: if the file was swapped for a FIFO since the check, opening must not hang.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        Warn("設定ファイルを読めません: " + name + " (" + std::strerror(errno) + ")");
        // Marking the file damaged makes Save back it up before overwriting it.
        m_damagedFile = IdentityOf(path);
        return;
    }
    struct stat info {};
    std::string text;
    // The type is checked again on the opened descriptor, since the path may have changed after
    // the status call.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // The size is checked before reading and again while reading, because the file can grow in
    // between.
    if (ok && static_cast<std::size_t>(info.st_size) > MaxFileSize) {
        ::close(fd);
        Warn("設定ファイルが大きすぎます: " + name);
        m_damagedFile = IdentityOf(path);
        return;
    }
    char buffer[16 * 1024];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is retried.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > MaxFileSize) {
            ::close(fd);
            Warn("設定ファイルが大きすぎます: " + name);
            m_damagedFile = IdentityOf(path);
            return;
        }
    }
    // errno is saved before close can change it; it is used only when the read failed.
    const int readError = errno;
    ::close(fd);
    if (!ok) {
        Warn("設定ファイルを読めません: " + name + " (" + std::strerror(readError) + ")");
        m_damagedFile = IdentityOf(path);
        return;
    }
    // A parse failure also marks the file damaged. Text that parses, even with warnings, does not.
    if (!LoadFromText(text, name)) m_damagedFile = IdentityOf(path);
}

// Loading is all or nothing: any corrupt line clears everything parsed so far and returns false.
// Unusable values with a valid form only warn.
bool SettingsStore::LoadFromText(std::string_view text, const std::string& origin) {
    Clear();
    m_warnings.clear();
    m_damagedFile.reset();
    auto corrupt = [&](std::size_t line, const std::string& why) {
        Clear();
        Warn("設定ファイルが壊れているため既定値を使います: " + origin + ":" + std::to_string(line) + " (" + why + ")");
        return false;
    };
    if (!IsValidUtf8(text)) return corrupt(0, "invalid UTF-8");
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    std::string section;  // empty: [General]
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        // Lines are split on '\n', and the '\r' of a CRLF file is removed first.
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find('\0') != std::string_view::npos) return corrupt(lineNumber, "NUL byte");
        line = Trim(line);
        // Blank lines and lines starting with ';' or '#' are comments.
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;

        if (line.front() == '[') {
            if (line.back() != ']') return corrupt(lineNumber, "unterminated section");
            const std::string_view raw = Trim(line.substr(1, line.size() - 2));
            // [General] in any case means no section, matching how ToText writes top-level keys.
            if (IsGeneral(raw)) {
                section.clear();
                continue;
            }
            std::optional<std::string> name =
                !raw.empty() && raw[0] == '%' && IsGeneral(raw.substr(1)) ? std::string(raw.substr(1)) : UnescapeKey(raw);
            if (!name) return corrupt(lineNumber, "invalid section name");
            // Example: "[a//b]" gives the section "a/b". "[/]" normalizes to empty and is Corrupt.
            section = NormalizeKey(*name);
            if (section.empty()) return corrupt(lineNumber, "empty section name");
            continue;
        }

        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return corrupt(lineNumber, "no '='");
        // The key ends at the first '='. An '=' inside a key never appears here, since
        // EscapeKeyPart writes it as %3D.
        std::optional<std::string> keyPart = UnescapeKey(Trim(line.substr(0, equals)));
        if (!keyPart) return corrupt(lineNumber, "invalid key");
        // Example: "geometry=…" under "[window]" is stored as "window/geometry".
        std::string key = NormalizeKey(section.empty() ? *keyPart : section + "/" + *keyPart);
        // A key part made only of slashes is rejected even inside a section, where the joined key
        // would not be empty.
        if (key.empty() || NormalizeKey(*keyPart).empty()) return corrupt(lineNumber, "empty key");

        std::u16string units;
        const std::string_view rawValue = Trim(line.substr(equals + 1));
        const ValueParse parse = UnescapeValue(rawValue, units);
        if (parse == ValueParse::Corrupt) return corrupt(lineNumber, "invalid value");
        // Whatever becomes of the value below, its text goes back to the file unchanged.
        m_values.erase(key);
        m_rawText[key] = std::string(rawValue);
        // A list stays only as raw text. Getters cannot read it, but Save writes it back
        // unchanged.
        if (parse == ValueParse::List) {
            Warn("設定値の形式が扱えないため無視します: " + key + " (list)");
            continue;
        }
        std::optional<std::string> value = ToUtf8(units);
        if (!value) {
            Warn("設定値の形式が扱えないため無視します: " + key + " (unpaired surrogate)");
            continue;
        }
        // A leading "@@" is a literal '@' and "@Rect(...)" becomes a Rectangle. "@Invalid()" keeps
        // only the raw text. Qt's other type markers, and malformed rectangles, warn and keep only
        // the raw text. Any other text starting with '@' is an ordinary string.
        if (!value->empty() && value->front() == '@') {
            if (value->rfind("@@", 0) == 0) {
                value->erase(0, 1);
            } else if (auto rect = ParseRect(*value)) {
                m_values[key] = *rect;
                continue;
            } else if (*value == "@Invalid()") {
                continue;
            } else {
                static constexpr std::string_view typed[] = {"@ByteArray(", "@Variant(", "@Size(", "@Point(",
                                                             "@DateTime(", "@Rect("};
                if (std::any_of(std::begin(typed), std::end(typed),
                                [&](std::string_view p) { return value->rfind(p, 0) == 0; })) {
                    Warn("設定値の形式が扱えないため無視します: " + key + " (" + value->substr(0, value->find('(')) + ")");
                    continue;
                }
            }
        }
        // Every other value is stored as a string; the getters convert it to a number or bool when
        // read.
        m_values[key] = std::move(*value);
    }
    return true;
}

// Device, inode, size and modification time in nanoseconds together identify one version of one
// file. Example: 5 s and 7 ns give 5000000007. A file replaced or edited since the load therefore
// no longer matches.
std::optional<SettingsStore::FileIdentity> SettingsStore::IdentityOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino, info.st_size,
                        std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// Copies the file byte for byte to "<path>.bak-<local time>". The source is read with POSIX calls,
// while every open, write, sync, close and unlink of the backup goes through writer.
SaveResult SettingsStore::BackUpDamagedFile(const std::filesystem::path& path, FileWriter& writer, std::time_t time) const {
    auto failed = [&](const std::string& step, int error) {
        return SaveResult::Failure("設定ファイルが壊れていますが控えを作れないため保存しません: " + path.string() + " (" +
                                       step + ": " + std::strerror(error) + ")",
                                   step, error);
    };
    const int source = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (source < 0) return failed("open", errno);

    std::tm local {};
    ::localtime_r(&time, &local);
    char stamp[32];
    // The stamp is digits for year, month and day, a dash, then hour, minute and second.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path.string() + ".bak-" + stamp;
    std::string backup;
    int target = -1;
    // A backup already made (an earlier damaged file, the same second) is never overwritten.
    for (int attempt = 1; attempt <= 100 && target < 0; ++attempt) {
        backup = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        target = writer.Open(backup, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (target < 0 && errno != EEXIST) break;
    }
    if (target < 0) {
        const int error = errno;
        ::close(source);
        return failed("open", error);
    }
    // On any later failure the partial backup is removed, so no incomplete copy is left behind.
    auto abandon = [&](const std::string& step, int error) {
        writer.Close(target);
        writer.Unlink(backup);
        ::close(source);
        return failed(step, error);
    };
    char buffer[16 * 1024];
    while (true) {
        const ssize_t n = ::read(source, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return abandon("read", errno);
        if (n == 0) break;
        for (ssize_t done = 0; done < n;) {
            const ssize_t written = writer.Write(target, buffer + done, static_cast<std::size_t>(n - done));
            if (written < 0 && errno == EINTR) continue;
            // A write that returns 0 is reported as ENOSPC, so the loop cannot spin forever.
            if (written <= 0) return abandon("write", written < 0 ? errno : ENOSPC);
            done += written;
        }
    }
    // The backup is flushed to disk before Save goes on to replace the original.
    if (writer.Sync(target) != 0) return abandon("fsync", errno);
    ::close(source);
    // A failed close also discards the backup, since its data may not be complete.
    if (writer.Close(target) != 0) {
        const int error = errno;
        writer.Unlink(backup);
        return failed("close", error);
    }
    return SaveResult::Success();
}

SaveResult SettingsStore::Save(const std::filesystem::path& path, FileWriter& writer,
                               std::optional<std::time_t> backupTime) const {
    // The backup is made only while the damaged file is still the very file that failed. If it
    // cannot be made, nothing is saved and the damaged file stays as it is.
    if (m_damagedFile && IdentityOf(path) == m_damagedFile) {
        SaveResult backup = BackUpDamagedFile(path, writer, backupTime ? *backupTime : std::time(nullptr));
        if (!backup) return backup;
    }
    SaveResult result = WriteFileAtomically(path, ToText(), writer);
    // Failures that name a step get one uniform message with the path, the step and the errno
    // text. Failures without a step keep their own message.
    if (!result && !result.Step.empty())
        result.Message = "設定ファイルを保存できません: " + path.string() + " (" + result.Step + ": " + std::strerror(result.Error) + ")";
    return result;
}

bool SettingsStore::TextOf(const Value& value, std::string& text) {
    // Strings, ints, doubles and bools become text; a Rectangle returns false. This is what lets
    // getters coerce: a value set with SetInt(5) reads as "5" through GetString.
    if (auto s = std::get_if<std::string>(&value)) text = *s;
    else if (auto i = std::get_if<int>(&value)) text = std::to_string(*i);
    else if (auto d = std::get_if<double>(&value)) text = FormatDouble(*d);
    else if (auto b = std::get_if<bool>(&value)) text = *b ? "true" : "false";
    else return false;
    return true;
}

std::string SettingsStore::ToText() const {
    // [General] first, then the sections in key order, as Qt writes them.
    struct Entry {
        std::string key;
        const Value* value;
        const std::string* rawText;
    };
    std::map<std::string, std::vector<Entry>> sections;
    auto add = [&](const std::string& key, const Value* value, const std::string* rawText) {
        // The first path component is the section and the rest is the key. Example: "window/pos/x"
        // goes under [window] as "pos\x".
        const std::size_t slash = key.find('/');
        if (slash == std::string::npos) sections[""].push_back({key, value, rawText});
        else sections[key.substr(0, slash)].push_back({key.substr(slash + 1), value, rawText});
    };
    for (const auto& [key, value] : m_values) {
        auto raw = m_rawText.find(key);
        // The raw text from the file takes precedence while the key has not been set since
        // loading.
        add(key, &value, raw == m_rawText.end() ? nullptr : &raw->second);
    }
    // Entries that exist only as raw text (lists, unsupported typed values, unpaired surrogates,
    // "@Invalid()") are written back as well.
    for (const auto& [key, rawText] : m_rawText)
        if (!m_values.count(key)) add(key, nullptr, &rawText);
    for (auto& [section, entries] : sections)
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    std::string out;
    // std::map orders the empty section name first, so [General] comes before the named sections.
    for (const auto& [section, entries] : sections) {
        // A blank line separates the sections.
        if (!out.empty()) out += '\n';
        // A section named general in any case gets a '%' in front, which LoadFromText recognizes.
        out += "[" + (section.empty() ? std::string("General") : (IsGeneral(section) ? "%" : "") + EscapeKeyPart(section)) + "]\n";
        for (const auto& [key, value, rawText] : entries) {
            out += EscapeKeyPart(key) + "=";
            if (rawText) {
                out += *rawText;
            } else if (auto r = std::get_if<Rectangle>(value)) {
                out += "@Rect(" + std::to_string(r->X) + " " + std::to_string(r->Y) + " " + std::to_string(r->Width) +
                       " " + std::to_string(r->Height) + ")";
            } else if (auto s = std::get_if<std::string>(value)) {
                out += EscapeString(*s);
            } else {
                std::string text;
                TextOf(*value, text);
                out += text;
            }
            out += '\n';
        }
    }
    return out;
}

void SettingsStore::Set(const std::string& key, Value value) {
    // ValidateKey throws before anything changes, so a rejected key leaves the store as it was.
    ValidateKey(key);
    m_values[key] = std::move(value);
    // Drops the loaded text, so ToText writes the new value instead of the old line.
    m_rawText.erase(key);
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    // EscapeString passes bytes of 0x80 and above through unchanged, so only valid UTF-8 may be
    // written.
    if (!IsValidUtf8(value)) throw ArgumentException("value", "値が正しい UTF-8 ではありません。");
    Set(key, value);
}
void SettingsStore::SetInt(const std::string& key, int value) { Set(key, value); }
void SettingsStore::SetDouble(const std::string& key, double value) {
    // NaN and infinities are refused; GetDouble would not read them back as finite.
    if (!std::isfinite(value)) throw ArgumentOutOfRangeException("value");
    Set(key, value);
}
void SettingsStore::SetBool(const std::string& key, bool value) { Set(key, value); }
void SettingsStore::SetRectangle(const std::string& key, const Rectangle& value) { Set(key, value); }

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    std::string text;
    if (TextOf(it->second, text)) return text;
    // Reached for a Rectangle, which has no text form.
    Warn("設定値が文字列ではないため既定値を使います: " + key);
    return defaultValue;
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    std::string text;
    int value = 0;
    // Example: "42" gives 42, while "4.2", " 42" and "+42" give the default with a warning. A
    // double set to 3.0 formats as "3" and so reads as 3.
    if (TextOf(it->second, text) && ParseNumber(text, value)) return value;
    Warn("設定値が整数ではないため既定値を使います: " + key);
    return defaultValue;
}

double SettingsStore::GetDouble(const std::string& key, double defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    std::string text;
    double value = 0;
    // Example: an int 7 reads back as 7.0. Infinite values fall back to the default.
    if (TextOf(it->second, text) && ParseNumber(text, value) && std::isfinite(value)) return value;
    Warn("設定値が数値ではないため既定値を使います: " + key);
    return defaultValue;
}

bool SettingsStore::GetBool(const std::string& key, bool defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    std::string text;
    if (TextOf(it->second, text)) {
        // Case is ignored, so "TRUE" and "1" read as true. "yes" gives the default with a warning.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        if (text == "true" || text == "1") return true;
        if (text == "false" || text == "0") return false;
    }
    Warn("設定値が真偽値ではないため既定値を使います: " + key);
    return defaultValue;
}

Rectangle SettingsStore::GetRectangle(const std::string& key, const Rectangle& defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    // Only a stored Rectangle qualifies; "@Rect(...)" text was already converted when the file was
    // loaded.
    if (auto r = std::get_if<Rectangle>(&it->second)) return *r;
    Warn("設定値が矩形ではないため既定値を使います: " + key);
    return defaultValue;
}

std::vector<std::string> SettingsStore::Keys() const {
    std::vector<std::string> keys;
    // Only keys with a typed value are listed; entries kept only as raw text are left out.
    for (const auto& entry : m_values) keys.push_back(entry.first);
    return keys;
}

}  // namespace Toolkit
