#pragma once
// Line breaking, trimming and measuring of strings. Graphics::DrawString draws exactly the lines
// that Layout returns and Graphics::MeasureString returns its Size, so what is measured is what
// is drawn.
//
// Measuring adds no padding around the text (unlike the platform, which pads each line by about
// 1/6 em on both sides): the width is the advance of the widest line rounded up to whole pixels,
// so a label sized to MeasureString holds its text exactly; the height is the number of lines
// times the font's line spacing, rounded up.
#include <string>
#include <vector>

#include "Toolkit/Font.h"
#include "Toolkit/Geometry.h"
#include "Toolkit/StringFormat.h"

namespace Toolkit {

struct TextLine {
    std::string Text;  // UTF-8 as drawn: ellipsis included, trailing blanks removed
    float Width = 0;   // advance in pixels
};

struct TextLayoutResult {
    std::vector<TextLine> Lines;
    float LineHeight = 0;  // line spacing in pixels
    float Ascent = 0;      // from the top of a line to its baseline
    bool Trimmed = false;  // some text was cut off or replaced by an ellipsis
    SizeF Size;            // what MeasureString reports (never larger than a given layout size)
};

class TextLayout {
public:
    // Lays out `text` in a box of `layoutArea`; a width or height <= 0 means no limit that way (as
    // the platform treats a zero layout size). "\n" (or "\r\n") always breaks a line. With a width,
    // lines wrap at line-break opportunities (inside an overlong word if need be) unless the format
    // has NoWrap; a line that stays too wide is cut by the format's Trimming (the ellipsis modes end
    // it with "…"). With a height, lines that do not fit are dropped: the ellipsis modes end the last
    // whole line that fits with "…"; the other modes keep a partly visible last line unless the
    // format has LineLimit.
    static TextLayoutResult Layout(const std::string& text, const Font& font, SizeF layoutArea,
                                   const StringFormat& format = StringFormat::GenericDefault());
    // The lines alone, for a box of the given width and unlimited height.
    static std::vector<std::string> LayoutLines(const std::string& text, const Font& font, float width,
                                                const StringFormat& format = StringFormat::GenericDefault());
};

}  // namespace Toolkit
