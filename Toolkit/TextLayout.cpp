/*
 * Breaks a string into the lines to draw for a given font, area and StringFormat, and measures
 * them. LayoutUncached splits paragraphs at \r\n, \r and \n, and wraps each with QTextLayout when
 * a width is set and wrapping is on. It keeps as many lines as the height allows, then cuts each
 * kept line with Trim by the trimming mode, ending the last one with an ellipsis when text was
 * dropped. LayoutTextCached memoises results per thread under a key built from every argument;
 * Layout and LayoutLines read from it.
 */
#include "Toolkit/TextLayout.h"

#include <QFontMetricsF>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>

#include "Toolkit/Internal/DrawingImpl.h"
#include "Toolkit/Internal/QtBridge.h"

namespace Toolkit {

namespace {

const QChar kEllipsis(0x2026);
// Widths from QTextLayout and QFontMetricsF may differ by rounding; a line is only "too wide" beyond this.
constexpr qreal kWidthTolerance = 0.5;

bool IsEllipsis(StringTrimming t) {
    return t == StringTrimming::EllipsisCharacter || t == StringTrimming::EllipsisWord || t == StringTrimming::EllipsisPath;
}

QString TrimRight(QString s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace()) --n;
    s.truncate(n);
    return s;
}

// Positions where the string may be cut: grapheme boundaries, or line-break opportunities.
std::vector<qsizetype> Cuts(const QString& s, QTextBoundaryFinder::BoundaryType type) {
    // Always starts with 0 and ends with s.size(), so cuts[0] is the empty prefix. The loop stops
    // when the finder returns -1 at the end.
    std::vector<qsizetype> cuts{0};
    QTextBoundaryFinder finder(type, s);
    for (qsizetype p = finder.toNextBoundary(); p > 0; p = finder.toNextBoundary()) cuts.push_back(p);
    if (cuts.back() != s.size()) cuts.push_back(s.size());
    return cuts;
}

// A much tighter slack than kWidthTolerance: once a line is being cut, the result must really fit.
bool Fits(const QString& s, qreal width, const QFontMetricsF& fm) { return fm.horizontalAdvance(s) <= width + 0.01; }

// Index into `cuts` of the longest prefix that fits with `suffix` appended, or -1.
int LongestFit(const QString& s, const std::vector<qsizetype>& cuts, const QString& suffix, qreal width,
               const QFontMetricsF& fm) {
    // The binary search relies on a longer prefix never being narrower. Since cuts[0] is empty, -1
    // comes back only when the suffix alone is too wide.
    int lo = 0, hi = int(cuts.size()) - 1, best = -1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (Fits(TrimRight(s.left(cuts[mid])) + suffix, width, fm)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

// Keeps the last path segment whole where possible and removes the middle.
QString ElidePath(const QString& s, qreal width, const QFontMetricsF& fm) {
    // The last '/' or '\\' marks the final segment. With no separator, or one at index 0, the
    // string goes to the middle cut below.
    const qsizetype separator = std::max(s.lastIndexOf(u'/'), s.lastIndexOf(u'\\'));
    if (separator > 0) {
        const QString tail = QString(kEllipsis) + s.mid(separator);
        if (Fits(tail, width, fm)) {
            const QString head = s.left(separator);
            const auto cuts = Cuts(head, QTextBoundaryFinder::Grapheme);
            const int i = LongestFit(head, cuts, tail, width, fm);
            // The longest head prefix is kept before "…" plus the last segment. When no head
            // prefix fits, i is -1 and cuts[0] leaves just the tail.
            return head.left(cuts[std::max(i, 0)]) + tail;
        }
    }
    const auto cuts = Cuts(s, QTextBoundaryFinder::Grapheme);
    const int graphemes = int(cuts.size()) - 1;
    // Splits keep graphemes around the ellipsis with the odd one at the front: keep=5 takes 3 from
    // the start and 2 from the end.
    auto candidate = [&](int keep) {
        return s.left(cuts[(keep + 1) / 2]) + kEllipsis + s.mid(cuts[graphemes - keep / 2]);
    };
    // best starts at 0, so a lone ellipsis is the fallback when nothing else fits.
    int lo = 0, hi = graphemes - 1, best = 0;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (Fits(candidate(mid), width, fm)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return candidate(best);
}

// Cuts one line to the width by the trimming mode. `more`: text that did not fit follows this
// line, so an ellipsis mode ends it with "…" even when the line itself fits.
QString Trim(const QString& s, qreal width, const QFontMetricsF& fm, StringTrimming mode, bool more, bool& trimmed) {
    const bool ellipsis = IsEllipsis(mode);
    const bool tooWide = fm.horizontalAdvance(s) > width + kWidthTolerance;
    // A line that fits comes back unchanged, unless it is the last visible line with more text
    // after it in an ellipsis mode.
    if (mode == StringTrimming::None || (!tooWide && !(more && ellipsis))) return s;

    trimmed = true;
    // Path elision applies only when no text follows; otherwise the end is cut by graphemes with
    // an ellipsis.
    if (mode == StringTrimming::EllipsisPath && !more) return ElidePath(s, width, fm);
    const QString suffix = ellipsis ? QString(kEllipsis) : QString();
    if (mode == StringTrimming::Word || mode == StringTrimming::EllipsisWord) {
        const auto cuts = Cuts(s, QTextBoundaryFinder::Line);
        const int i = LongestFit(s, cuts, suffix, width, fm);
        // i > 0 requires at least one whole word. Otherwise the code falls back to grapheme cuts,
        // so a single over-long word is still broken.
        if (i > 0) return TrimRight(s.left(cuts[i])) + suffix;
    }
    const auto cuts = Cuts(s, QTextBoundaryFinder::Grapheme);
    const int i = LongestFit(s, cuts, suffix, width, fm);
    // If not even the suffix fits, only the suffix is returned, which is empty in Character mode.
    return i < 0 ? suffix : TrimRight(s.left(cuts[i])) + suffix;
}

TextLayoutResult LayoutUncached(const std::string& text, const Font& font, SizeF area, const StringFormat& format) {
    TextLayoutResult result;
    const QFont qfont = Internal::ToQFont(font);
    const QFontMetricsF fm(qfont);
    result.LineHeight = float(fm.lineSpacing());
    result.Ascent = float(fm.ascent());
    if (text.empty()) return result;

    QString all = QString::fromStdString(text);
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    all.replace(u'\r', u'\n');
    const QStringList paragraphs = all.split(u'\n');

    // A zero or negative width or height leaves that dimension unlimited. Wrapping needs a width
    // and no NoWrap flag.
    const bool limitWidth = area.Width > 0, limitHeight = area.Height > 0;
    const qreal width = area.Width;
    const bool wrap = limitWidth && !format.NoWrap();
    const bool ellipsis = IsEllipsis(format.Trimming);

    struct RawLine {
        QString text;
        qsizetype paragraph;
        qsizetype start;
    };
    std::vector<RawLine> raw;
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        const QString& paragraph = paragraphs[p];
        if (!wrap || paragraph.isEmpty()) {
            raw.push_back({paragraph, p, 0});
            continue;
        }
        QTextLayout layout(paragraph, qfont);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // start records where the line begins in its paragraph, so the last visible line can
            // later take the rest of the paragraph.
            raw.push_back({paragraph.mid(line.textStart(), line.textLength()), p, line.textStart()});
        }
        layout.endLayout();
    }

    std::size_t visible = raw.size();
    if (limitHeight && result.LineHeight > 0) {
        // For example, height 40 with LineHeight 15 gives a ratio of 2.67, so whole is 2 and
        // partial is 3. Ellipsis modes and LineLimit show 2 lines; otherwise the clipped third is
        // kept too. At least one line is always kept, and the 1e-4 slack lets 45/15 count as
        // exactly 3.
        const double ratio = area.Height / result.LineHeight;
        const auto whole = std::max<std::size_t>(1, std::size_t(std::floor(ratio + 1e-4)));
        const auto partial = std::max<std::size_t>(1, std::size_t(std::ceil(ratio - 1e-4)));
        const bool wholeOnly = ellipsis || HasFlag(format.FormatFlags, StringFormatFlags::LineLimit);
        visible = std::min(visible, wholeOnly ? whole : partial);
    }
    const bool overflow = visible < raw.size();
    if (overflow) result.Trimmed = true;

    float widest = 0;
    for (std::size_t i = 0; i < visible; ++i) {
        QString line = raw[i].text;
        // Only the last visible line of an overflowing ellipsis layout is marked. It is rebuilt to
        // the end of its paragraph, so Trim cuts the real remaining text.
        const bool more = overflow && ellipsis && i + 1 == visible;
        if (more) line = paragraphs[raw[i].paragraph].mid(raw[i].start);  // all that is left of the paragraph
        line = TrimRight(line);
        // Wrapped lines already fit; only an ellipsis may still shorten them.
        const bool cut = !wrap || ellipsis;
        // Without a width limit nothing is cut, and an overflowing last line just gets "…"
        // appended.
        if (limitWidth && cut)
            line = Trim(line, width, fm, format.Trimming, more, result.Trimmed);
        else if (more)
            line += kEllipsis;
        const float advance = float(fm.horizontalAdvance(line));
        widest = std::max(widest, advance);
        result.Lines.push_back({line.toStdString(), advance});
    }

    // Rounds up with 1e-3 of slack, so a measured 40.0004 stays 40. In a limited dimension the
    // size never exceeds the area.
    float w = std::ceil(widest - 1e-3f);
    float h = std::ceil(float(result.Lines.size()) * result.LineHeight - 1e-3f);
    if (limitWidth) w = std::min(w, area.Width);
    if (limitHeight) h = std::min(h, area.Height);
    result.Size = {std::max(0.0f, w), std::max(0.0f, h)};
    return result;
}

void AppendNumber(std::string& out, double v) {
    char buffer[32];
    // to_chars writes the shortest text that reads back to the same double. The ':' keeps adjacent
    // numbers from running together.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    out.append(buffer, end);
    out += ':';
}

// Built into a reused buffer: looking up a cached layout allocates nothing.
const std::string& CacheKey(const std::string& text, const Font& font, SizeF area, const StringFormat& f) {
    // One buffer per thread; the returned reference is overwritten by the next call on that
    // thread.
    thread_local std::string key;
    key.clear();
    key += font.Name();
    key += '\x1f';
    for (double v : {double(font.Size()), double(int(font.Unit())), double(int(font.Style())), double(area.Width),
                     double(area.Height), double(int(f.Alignment)), double(int(f.LineAlignment)), double(int(f.Trimming)),
                     double(int(f.FormatFlags))})
        AppendNumber(key, v);
    key += '\x1f';
    key += text;
    return key;
}

}  // namespace

const CachedTextLayout& LayoutTextCached(const std::string& text, const Font& font, SizeF layoutArea,
                                         const StringFormat& format) {
    // Labels are laid out again on every frame with the same arguments; shaping is the costly part.
    thread_local std::unordered_map<std::string, CachedTextLayout> cache;
    // The key reference is valid only until the next CacheKey call; emplace copies it into the
    // map.
    const std::string& key = CacheKey(text, font, layoutArea, format);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    CachedTextLayout entry;
    entry.result = LayoutUncached(text, font, layoutArea, format);
    for (const TextLine& line : entry.result.Lines) entry.lines.push_back(QString::fromStdString(line.Text));
    // At 512 entries the whole cache is dropped rather than one entry. This also invalidates every
    // reference returned earlier on this thread.
    if (cache.size() >= 512) cache.clear();
    return cache.emplace(key, std::move(entry)).first->second;
}

TextLayoutResult TextLayout::Layout(const std::string& text, const Font& font, SizeF layoutArea, const StringFormat& format) {
    // Returns a copy, so the result stays valid after the cache is cleared.
    return LayoutTextCached(text, font, layoutArea, format).result;
}

std::vector<std::string> TextLayout::LayoutLines(const std::string& text, const Font& font, float width,
                                                 const StringFormat& format) {
    std::vector<std::string> lines;
    // A height of 0 leaves the height unlimited, so every line is returned.
    for (auto& line : Layout(text, font, {width, 0}, format).Lines) lines.push_back(std::move(line.Text));
    return lines;
}

}  // namespace Toolkit
