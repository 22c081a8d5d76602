/*
 * Shows a borderless, see-through popup window that points at a screen point with a slanted leader
 * and writes one main string plus optional extra lines in outlined text. A constructor stores the
 * strings, InitializeComponent sets up the form, and LayoutStrings measures the text and calls
 * ComputeLayout to size and place the window beside the point, flipping left or below when the
 * working area runs out. OnPaint then uses ComputeLeader to draw the leader and underline, and
 * writes the text. With animation on, a timer reveals the main string one character per tick until
 * it is complete.
 */
#include "CommonControls/GridView3D/PopupString.h"

#include <algorithm>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Brush.h"
#include "Toolkit/Font.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/Pen.h"
#include "Toolkit/Screen.h"
#include "Toolkit/StringFormat.h"

namespace CommonControls {

namespace {

constexpr int F = PopupString::FrameWidth;
constexpr int S = PopupString::SlashWidth;
constexpr int L = PopupString::LineSize;

// The family of the desktop's icon-title font, which the popup uses for its text so that it reads
// like the labels of the desktop. On a Japanese desktop that is a gothic UI face.
std::string IconTitleFontFamily() { return "Meiryo UI"; }

// The first count characters (code points) of UTF-8 text.
std::string Utf8Prefix(const std::string& text, int count) {
    std::size_t i = 0;
    int n = 0;
    while (i < text.size() && n < count) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        i = std::min(text.size(), i + length);
        ++n;
    }
    return text.substr(0, i);
}

// Counts code points by skipping continuation bytes (10xxxxxx); "aé" has three bytes and gives 2.
int Utf8Length(const std::string& text) {
    int n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

Toolkit::StringFormat TextFormat() {
    Toolkit::StringFormat format = Toolkit::StringFormat::GenericDefault();
    format.Trimming = Toolkit::StringTrimming::EllipsisCharacter;
    // One line per string: what does not fit the window is cut with an ellipsis, never wrapped
    // into the line below.
    format.FormatFlags = Toolkit::StringFormatFlags::NoWrap;
    return format;
}

}  // namespace

PopupString::PopupString() { InitializeComponent(); }

PopupString::PopupString(Toolkit::Point screenPoint, const std::vector<Host::PropertyWindowTextItem>& properties,
                         bool useAnimation) {
    // Only the first property's description becomes the main text; later properties become extra
    // lines only when marked important, and an empty list leaves both empty.
    InitializeComponent();
    if (!properties.empty()) {
        m_popupStrings = properties.front().Description;
        for (std::size_t i = 1; i < properties.size(); ++i)
            if (properties[i].IsImportant) m_additionalStrings.push_back(properties[i].Description);
    }
    LayoutStrings(screenPoint, useAnimation);
}

PopupString::PopupString(Toolkit::Point screenPoint, std::string text, bool useAnimation,
                         const std::vector<std::string>& additionalStrings)
    : m_popupStrings(std::move(text)), m_additionalStrings(additionalStrings) {
    InitializeComponent();
    LayoutStrings(screenPoint, useAnimation);
}

PopupString::PopupString(Toolkit::Point screenPoint, std::string text, bool useAnimation)
    : PopupString(screenPoint, std::move(text), useAnimation, {}) {}

// Disposing here also stops and releases the animation timer through Dispose(bool).
PopupString::~PopupString() { Toolkit::Form::Dispose(); }

void PopupString::InitializeComponent() {
    SuspendLayout();
    SetFormBorderStyle(Toolkit::FormBorderStyle::None);
    SetControlBox(false);
    SetMinimizeBox(false);
    SetMaximizeBox(false);
    SetShowInTaskbar(false);
    SetStartPosition(Toolkit::FormStartPosition::Manual);
    SetName("PopupString");
    SetClientSize({476, 71});
    SetMargin(Toolkit::Padding(3, 4, 3, 4));
    // The back colour equals the transparency key, so the background is see-through and only the
    // leader and text show.
    SetBackColor(KeyColor());
    SetTransparencyKey(KeyColor());
    SetForeColor(Toolkit::Color::White());
    SetFont(Toolkit::Font("MS UI Gothic", 13.0f, Toolkit::FontStyle::Regular, Toolkit::GraphicsUnit::Pixel,
                          Toolkit::Font::ShiftJisCharSet));
    ResumeLayout(false);
}

PopupString::Layout PopupString::ComputeLayout(Toolkit::SizeF mainSize, const std::vector<Toolkit::SizeF>& additionalSizes,
                                               Toolkit::Point screenPoint, const Toolkit::Rectangle& workingArea) {
    Layout layout;
    // Each string is padded by a frame of F on both sides; widths take the widest line, heights
    // add up.
    float totalWidth = mainSize.Width + 2 * F;
    float totalHeight = mainSize.Height + 2 * F;
    for (const Toolkit::SizeF& size : additionalSizes) {
        totalWidth = std::max(totalWidth, size.Width + 2 * F);
        totalHeight += size.Height + 2 * F;
    }
    // Tall enough for the leader's slash to reach the underline of the main text from either corner.
    totalHeight = std::max(totalHeight, float(2 * F + L + (2 * F + mainSize.Height) * 2));
    layout.AllStringSize = {totalWidth, totalHeight};

    // The width is capped at half the working area, and the text is cut with an ellipsis instead
    // of widening the window further.
    const int width = std::min(workingArea.Width / 2, static_cast<int>(F + S + totalWidth));
    const int height = static_cast<int>(2 * F + L + totalHeight);
    layout.WindowSize = {width, height};

    Toolkit::Point location = screenPoint;
    int direction = RightAbove;
    // Example: with the working area's right edge at 1920, a point at X 1800 and a width of 300,
    // 1800 + 300 passes 1920, so the window moves to X 1500 and the leader starts from its right
    // corner.
    if (location.X + width > workingArea.Right()) {
        location.X -= width;
        direction = LeftAbove;
    }
    // When there is no room above the point, the window keeps the point as its top edge, and the
    // direction gains 10 to record that it opens below.
    if (location.Y - height >= workingArea.Y) {
        location.Y -= height;
    } else {
        direction += 10;
    }
    layout.Location = location;
    layout.DrawDirection = direction;
    return layout;
}

PopupString::Leader PopupString::ComputeLeader(int direction, Toolkit::Size windowSize, Toolkit::SizeF mainSize) {
    const int w = windowSize.Width;
    const int h = windowSize.Height;
    const int textWidth = w - 2 * F - S;
    // The bend sits on the underline just below the main text, whose frame-padded line starts at
    // F.
    const int bendY = static_cast<int>(3 * F + mainSize.Height);
    const bool left = direction == LeftAbove || direction == LeftBelow;
    const bool below = direction == RightBelow || direction == LeftBelow;
    Leader leader;
    // The leader starts at the window corner nearest the screen point: the right side for
    // left-opening windows, the top for ones opening below, then slants over S pixels to the bend
    // and runs along the text.
    if (left) {
        leader.Start = {w - F - 1, below ? F : h - F - 1};
        leader.Bend = {w - 1 - F - S, bendY};
        leader.End = {F, bendY};
        leader.TextLeft = F;
    } else {
        leader.Start = {F, below ? F : h - F - 1};
        leader.Bend = {S + F, bendY};
        leader.End = {leader.Bend.X + textWidth, bendY};
        leader.TextLeft = leader.Bend.X;
    }
    return leader;
}

void PopupString::LayoutStrings(Toolkit::Point screenPoint, bool useAnimation) {
    // Only the family changes to the icon-title face; size, style and unit come from the designer
    // font.
    const Toolkit::Font formFont = Font();
    SetFont(Toolkit::Font(IconTitleFontFamily(), formFont.Size(), formFont.Style(), formFont.Unit(),
                          Toolkit::Font::ShiftJisCharSet));

    {
        // The text is measured on a 1x1 scratch bitmap, so sizes are known before the window is
        // shown or placed.
        Toolkit::Bitmap scratch(1, 1);
        auto g = Toolkit::Graphics::FromImage(scratch);
        const Toolkit::Font font = Font();
        m_stringSize = g->MeasureString(m_popupStrings, font);
        m_additionalStringSizes.clear();
        for (const std::string& line : m_additionalStrings) m_additionalStringSizes.push_back(g->MeasureString(line, font));
    }

    const Toolkit::Rectangle workingArea = Toolkit::Screen::FromPoint(screenPoint).WorkingArea();
    const Layout layout = ComputeLayout(m_stringSize, m_additionalStringSizes, screenPoint, workingArea);
    m_allStringSize = layout.AllStringSize;
    m_drawDirection = layout.DrawDirection;
    SetBounds(layout.Location.X, layout.Location.Y, layout.WindowSize.Width, layout.WindowSize.Height);

    if (useAnimation) {
        // Animation starts with one visible character; each tick adds one until OnPaint sees the
        // count pass the text length.
        m_stringNum = 1;
        m_animationTimer = std::make_unique<Toolkit::Timer>(AnimationInterval);
        m_animationTimer->Tick += [this](Toolkit::Object*, Toolkit::EventArgs&) { OnAnimationTick(); };
        m_animationTimer->Start();
    } else {
        m_stringNum = Utf8Length(m_popupStrings);
    }
    SetEnabled(false);
}

void PopupString::OnAnimationTick() {
    ++m_stringNum;
    Invalidate();
    // Update paints at once, so each tick shows its new character without waiting for the message
    // queue.
    Update();
}

void PopupString::StopAnimation() {
    if (m_animationTimer) m_animationTimer->Stop();
}

void PopupString::DrawOutlinedString(Toolkit::Graphics& g, const std::string& text, const Toolkit::RectangleF& layout) const {
    const Toolkit::StringFormat format = TextFormat();
    const Toolkit::Font font = Font();
    const Toolkit::SolidBrush frame(FrameColor());
    // Drawing the text at every offset in the (2F+1) by (2F+1) square around it, in the frame
    // colour, builds an outline F pixels wide; the foreground text drawn last lies on top.
    for (int dx = -F; dx <= F; ++dx) {
        for (int dy = -F; dy <= F; ++dy) {
            g.DrawString(text, font, frame,
                         Toolkit::RectangleF(layout.X + dx, layout.Y + dy, layout.Width, layout.Height), &format);
        }
    }
    const Toolkit::SolidBrush fore(ForeColor());
    g.DrawString(text, font, fore, layout, &format);
}

void PopupString::OnPaint(Toolkit::PaintEventArgs& e) {
    Toolkit::Graphics& g = e.Graphics();
    const Toolkit::Size size = ClientSize();
    const Leader leader = ComputeLeader(m_drawDirection, size, m_stringSize);

    const Toolkit::Pen pen(ForeColor(), float(L));
    g.DrawLines(pen, {leader.Start, leader.Bend, leader.End});

    const float textWidth = float(size.Width - 2 * F - S);
    std::string shown = m_popupStrings;
    if (IsAnimating()) {
        // Once every character has been shown, the timer stops and the full text is drawn from
        // then on.
        if (m_stringNum > Utf8Length(m_popupStrings)) StopAnimation();
        else shown = Utf8Prefix(m_popupStrings, m_stringNum);
    }
    DrawOutlinedString(g, shown, Toolkit::RectangleF(float(leader.TextLeft), float(F), textWidth, m_stringSize.Height));

    // Extra lines start below the main text and the underline, then stack by their measured
    // heights.
    float y = float(L + 5 * F) + m_stringSize.Height;
    // The window may paint before its text is measured (setting the transparency key renders it).
    const std::size_t measured = std::min(m_additionalStrings.size(), m_additionalStringSizes.size());
    for (std::size_t i = 0; i < measured; ++i) {
        const float height = m_additionalStringSizes[i].Height;
        DrawOutlinedString(g, m_additionalStrings[i], Toolkit::RectangleF(float(leader.TextLeft), y, textWidth, height));
        y += height;
    }
}

void PopupString::Dispose(bool disposing) {
    // The timer is touched only on explicit disposal (disposing is true).
    if (disposing && m_animationTimer) {
        m_animationTimer->Stop();
        m_animationTimer->Dispose();
    }
    Toolkit::Form::Dispose(disposing);
}

}  // namespace CommonControls
