/*
 * Maps requested font family names to installed ones and implements Font's validation and unit
 * conversions. One mutex-guarded cache loads the installed family list and picks a Japanese
 * sans-serif fallback, but only once a QGuiApplication exists. Resolve then remembers each
 * requested name: aliases, blank names and names not installed all go to that fallback, and the
 * rest match case-insensitively to their installed spelling. Sizes convert through points at 96
 * pixels per inch.
 */
#include "Toolkit/Font.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QString>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "Toolkit/Exceptions.h"
#include "Toolkit/Internal/QtBridge.h"

namespace Toolkit {

namespace {

// Windows' Japanese UI and gothic families; all of them map to one installed Japanese sans-serif.
const char* const kJapaneseAliases[] = {
    "MS UI Gothic", "ＭＳ ＵＩ Gothic", "ＭＳ Ｐゴシック", "MS PGothic", "MS Gothic", "ＭＳ ゴシック",
    "Meiryo",       "メイリオ",         "Meiryo UI",        "Yu Gothic", "Yu Gothic UI", "游ゴシック",
};

// Installed candidates for those, best first.
const char* const kJapaneseCandidates[] = {"Noto Sans CJK JP", "IPAPGothic", "IPAGothic", "VL PGothic", "TakaoPGothic"};

// installed is the family list read once, and japanese is the chosen fallback. resolved remembers
// Resolve answers keyed by the exact argument, before trimming.
struct FamilyCache {
    std::mutex mutex;
    bool loaded = false;
    QStringList installed;
    std::string japanese;
    std::unordered_map<std::string, std::string> resolved;
};

FamilyCache& Cache() {
    static FamilyCache cache;
    return cache;
}

// The font database needs a running QGuiApplication; without one nothing is cached, so a later
// call (once the application exists) resolves properly.
bool EnsureLoaded(FamilyCache& cache) {
    if (cache.loaded) return true;
    if (!QGuiApplication::instance()) return false;
    cache.installed = QFontDatabase::families();
    cache.japanese.clear();
    // Candidates are tried in order, so the first installed one wins.
    for (const char* candidate : kJapaneseCandidates) {
        if (cache.installed.contains(QString::fromUtf8(candidate), Qt::CaseInsensitive)) {
            cache.japanese = candidate;
            break;
        }
    }
    // With no candidate installed, the system's general font family becomes the fallback.
    if (cache.japanese.empty()) cache.japanese = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString();
    cache.loaded = true;
    return true;
}

bool IsJapaneseAlias(const QString& name) {
    for (const char* alias : kJapaneseAliases)
        if (name.compare(QString::fromUtf8(alias), Qt::CaseInsensitive) == 0) return true;
    return false;
}

std::string FormatSize(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", double(value));
    return buffer;
}

}  // namespace

std::string FontFamilyMap::JapaneseUiFamily() {
    FamilyCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    // Before an application exists, the first candidate is returned and nothing is stored, so a
    // later call can still find the installed family.
    if (!EnsureLoaded(cache)) return kJapaneseCandidates[0];
    return cache.japanese;
}

std::string FontFamilyMap::Resolve(const std::string& family) {
    FamilyCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    const QString name = QString::fromStdString(family).trimmed();
    // Without an application, aliases and blank names get the first candidate and any other name
    // comes back unchanged. Nothing is cached.
    if (!EnsureLoaded(cache)) return IsJapaneseAlias(name) || name.isEmpty() ? kJapaneseCandidates[0] : family;
    // The key is the raw argument, so a name and the same name padded with spaces are separate
    // entries that resolve alike.
    if (auto it = cache.resolved.find(family); it != cache.resolved.end()) return it->second;

    // The fallback is the default answer. It stays for aliases, blank names and names with no
    // installed match.
    std::string result = cache.japanese;
    if (!name.isEmpty() && !IsJapaneseAlias(name)) {
        for (const QString& installed : cache.installed) {
            if (installed.compare(name, Qt::CaseInsensitive) == 0) {
                result = installed.toStdString();
                break;
            }
        }
    }
    cache.resolved.emplace(family, result);
    return result;
}

Font::Font() : Font("MS UI Gothic", 9.0f) {}

Font::Font(std::string family, float emSize, FontStyle style, GraphicsUnit unit, unsigned char gdiCharSet)
    : m_family(std::move(family)), m_size(emSize), m_style(style), m_unit(unit), m_charSet(gdiCharSet) {
    // Written as !(emSize > 0) so that NaN, which fails every comparison, is rejected too;
    // infinity is caught by isfinite.
    if (!(emSize > 0.0f) || !std::isfinite(emSize))
        throw ArgumentException("emSize", "'emSize' の値 '" + FormatSize(emSize) +
                                              "' は無効です。'emSize' は 0 より大きく、有限の値でなければなりません。");
    if (unit == GraphicsUnit::Display) throw ArgumentException("unit");
}

Font::Font(const Font& prototype, FontStyle newStyle) : Font(prototype) { m_style = newStyle; }

std::string Font::ResolvedFamily() const { return FontFamilyMap::Resolve(m_family); }

float Font::SizeInPoints() const {
    switch (m_unit) {
        case GraphicsUnit::Point: return m_size;
        case GraphicsUnit::Inch: return m_size * 72.0f;
        // A document unit is 1/300 inch, so 300 units give 72 pt.
        case GraphicsUnit::Document: return m_size * 72.0f / 300.0f;
        case GraphicsUnit::Millimeter: return m_size * 72.0f / 25.4f;
        case GraphicsUnit::World:
        case GraphicsUnit::Pixel:
        case GraphicsUnit::Display: break;
    }
    // Pixel and World sizes are read as pixels at 96 dpi, so 12 px gives 9 pt. Display never gets
    // here because the constructor rejects it.
    return m_size * 72.0f / 96.0f;
}

float Font::SizeInPixels() const {
    if (m_unit == GraphicsUnit::Pixel || m_unit == GraphicsUnit::World) return m_size;
    // Example: 9 pt gives 12 px.
    return SizeInPoints() * 96.0f / 72.0f;
}

int Font::Height() const {
    // Line spacing is fractional and is rounded up, so 14.2 becomes 15.
    return int(std::ceil(QFontMetricsF(Internal::ToQFont(*this)).lineSpacing()));
}

}  // namespace Toolkit
