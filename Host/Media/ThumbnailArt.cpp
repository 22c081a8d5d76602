/*
 * Draws the host's procedural bitmaps from filled shapes only. SampleColor spreads hues by the
 * golden angle; CreateSample fills a diagonal gradient in that colour, adds an accent shape and a
 * dark plate, and DrawDigits writes the number on it through DrawDigit's seven-segment rectangles.
 * CreatePlaceholder draws a fixed grey card whose proportions follow the shorter side. Both
 * creators raise each dimension to at least 1 pixel and dispose their Graphics before handing the
 * bitmap to the caller.
 */
#include "Host/Media/ThumbnailArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Toolkit/Brush.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/Pen.h"

namespace Host {

using Toolkit::Color;
using Toolkit::PointF;
using Toolkit::Rectangle;
using Toolkit::RectangleF;

namespace {

// HSV to RGB: c is the chroma, h the 60-degree sector, x the middle channel and m the offset added
// to all three. For hue 137.5 and saturation 0.55, h is about 2.29, so sector 2 gives green c and
// blue x, while red gets only m.
Color FromHsv(double hue, double saturation, double value) {
    double c = value * saturation;
    double h = std::fmod(hue, 360.0) / 60.0;
    double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
        case 0: r = c; g = x; break;
        case 1: r = x; g = c; break;
        case 2: g = c; b = x; break;
        case 3: g = x; b = c; break;
        case 4: r = x; b = c; break;
        default: r = c; b = x; break;
    }
    double m = value - c;
    auto to8 = [&](double v) { return static_cast<int>(std::lround((v + m) * 255)); };
    return Color::FromArgb(to8(r), to8(g), to8(b));
}

// Multiplies each colour channel by k, truncating and clamping to 0..255 and keeping alpha; k
// above 1 brightens, below 1 darkens.
Color Scale(Color c, double k) {
    auto s = [&](int v) { return std::clamp(static_cast<int>(v * k), 0, 255); };
    return Color::FromArgb(c.A(), s(c.R()), s(c.G()), s(c.B()));
}

// Segments a..g of a seven-segment digit, as bits 0..6.
constexpr int kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

void DrawDigit(Toolkit::Graphics& g, int digit, float x, float y, float w, float h, const Toolkit::Brush& brush) {
    // Segment thickness is a fifth of the digit width, at least 1; vertical segments are half the
    // height minus 1.5 thicknesses, so each ends exactly where the next horizontal bar begins.
    float t = std::max(1.0f, w / 5);
    float half = h / 2;
    // digit must be 0..9; DrawDigits only passes characters of a non-negative decimal string.
    int bits = kSegments[digit];
    // a (top), b (upper right), c (lower right), d (bottom), e (lower left), f (upper left), g (middle)
    const RectangleF rects[7] = {
        {x + t, y, w - 2 * t, t},
        {x + w - t, y + t, t, half - 1.5f * t},
        {x + w - t, y + half + t / 2, t, half - 1.5f * t},
        {x + t, y + h - t, w - 2 * t, t},
        {x, y + half + t / 2, t, half - 1.5f * t},
        {x, y + t, t, half - 1.5f * t},
        {x + t, y + half - t / 2, w - 2 * t, t},
    };
    // Segment s is filled when bit s of the pattern is set.
    for (int s = 0; s < 7; ++s)
        if (bits & (1 << s)) g.FillRectangle(brush, rects[s]);
}

}  // namespace

Color ThumbnailArt::SampleColor(int number) {
    // Stepping by the golden angle keeps neighbouring numbers far apart in hue: 1 gives 137.5
    // degrees, 2 gives 275.0, 3 gives 52.5.
    double hue = std::fmod(std::abs(static_cast<double>(number)) * 137.50776405, 360.0);
    // Value alternates in runs of seven: numbers 0 to 6 get 0.70, 7 to 13 get 0.85.
    double value = 0.70 + 0.15 * ((number / 7) % 2);
    return FromHsv(hue, 0.55, value);
}

void ThumbnailArt::DrawDigits(Toolkit::Graphics& g, int number, const Rectangle& bounds, Color color) {
    if (bounds.Width <= 0 || bounds.Height <= 0) return;
    // Negative numbers are drawn as 0.
    std::string text = std::to_string(std::max(0, number));
    int n = static_cast<int>(text.size());
    // Digits are half as wide as high, with a gap of a quarter width between them.
    float h = static_cast<float>(bounds.Height);
    float w = h / 2;
    float gap = w / 4;
    // Example: 42 in a 40 by 20 box gives digits 10 wide with a 2.5 gap, total 22.5, starting 8.75
    // in; a box only 15 wide shrinks everything by 15/22.5, to digits about 6.7 by 13.3, centred
    // vertically.
    float total = n * w + (n - 1) * gap;
    if (total > bounds.Width) {
        float k = bounds.Width / total;
        w *= k;
        h *= k;
        gap *= k;
        total = static_cast<float>(bounds.Width);
    }
    float x = bounds.X + (bounds.Width - total) / 2;
    float y = bounds.Y + (bounds.Height - h) / 2;
    Toolkit::SolidBrush brush(color);
    for (char ch : text) {
        DrawDigit(g, ch - '0', x, y, w, h, brush);
        x += w + gap;
    }
}

std::unique_ptr<Toolkit::Bitmap> ThumbnailArt::CreatePlaceholder(Toolkit::Size size) {
    int width = std::max(1, size.Width), height = std::max(1, size.Height);
    auto bitmap = std::make_unique<Toolkit::Bitmap>(width, height, Toolkit::PixelFormat::Format32bppRgb);
    auto g = Toolkit::Graphics::FromImage(*bitmap);
    g->Clear(Color::FromArgb(255, 150, 152, 156));
    g->SetSmoothingMode(Toolkit::SmoothingMode::AntiAlias);

    // A picture frame in the middle, a mountain and a sun inside, split by a crack.
    float unit = std::min(width, height) / 8.0f;
    RectangleF frame(width / 2.0f - 2.2f * unit, height / 2.0f - 1.7f * unit, 4.4f * unit, 3.4f * unit);
    Color ink = Color::FromArgb(255, 96, 98, 104);
    Toolkit::Pen framePen(ink, std::max(1.0f, unit / 4));
    g->FillRectangle(Toolkit::SolidBrush(Color::FromArgb(255, 178, 180, 184)), frame);
    g->DrawRectangle(framePen, frame);
    g->FillEllipse(Toolkit::SolidBrush(ink), RectangleF(frame.X + 0.5f * unit, frame.Y + 0.45f * unit, 0.8f * unit, 0.8f * unit));
    std::vector<PointF> mountain = {
        {frame.X + 0.2f * unit, frame.Bottom() - 0.2f * unit},
        {frame.X + 1.6f * unit, frame.Y + 1.3f * unit},
        {frame.X + 2.5f * unit, frame.Y + 2.2f * unit},
        {frame.X + 3.1f * unit, frame.Y + 1.6f * unit},
        {frame.Right() - 0.2f * unit, frame.Bottom() - 0.2f * unit},
    };
    g->FillPolygon(Toolkit::SolidBrush(ink), mountain);
    // The crack: a zig-zag in the card's colour across the frame, slightly wider than the frame line.
    std::vector<PointF> crack = {
        {frame.X + 2.6f * unit, frame.Y - 0.3f * unit},
        {frame.X + 2.0f * unit, frame.Y + 1.0f * unit},
        {frame.X + 2.7f * unit, frame.Y + 1.9f * unit},
        {frame.X + 2.1f * unit, frame.Y + 2.8f * unit},
        {frame.X + 2.5f * unit, frame.Bottom() + 0.3f * unit},
    };
    // The crack is drawn last and in the card's background grey, so it cuts through frame, sun and
    // mountain alike.
    Toolkit::Pen crackPen(Color::FromArgb(255, 150, 152, 156), std::max(2.0f, unit / 2.5f));
    for (std::size_t i = 1; i < crack.size(); ++i) g->DrawLine(crackPen, crack[i - 1], crack[i]);
    g->Dispose();
    return bitmap;
}

std::unique_ptr<Toolkit::Bitmap> ThumbnailArt::CreateSample(int number, Toolkit::Size size) {
    int width = std::max(1, size.Width), height = std::max(1, size.Height);
    auto bitmap = std::make_unique<Toolkit::Bitmap>(width, height, Toolkit::PixelFormat::Format32bppRgb);
    auto g = Toolkit::Graphics::FromImage(*bitmap);
    Color base = SampleColor(number);
    // The gradient runs from the base colour brightened by 1.1 to the base darkened to 0.6 along
    // the forward diagonal.
    g->FillRectangle(Toolkit::LinearGradientBrush(Rectangle(0, 0, width, height), Scale(base, 1.1), Scale(base, 0.6),
                                                  Toolkit::LinearGradientMode::ForwardDiagonal),
                     Rectangle(0, 0, width, height));
    g->SetSmoothingMode(Toolkit::SmoothingMode::AntiAlias);

    // A shape in the complementary colour, chosen by the number, in the upper part of the picture.
    Color accent = SampleColor(number + 3);
    Toolkit::SolidBrush accentBrush(Scale(accent, 1.15));
    float s = std::min(width, height) * 0.42f;
    float cx = width / 2.0f, cy = height * 0.36f;
    RectangleF box(cx - s / 2, cy - s / 2, s, s);
    // Shape by abs(number) % 5: 0 a circle, 1 a triangle, 2 a square, 3 a diamond, 4 a
    // five-pointed star, each in a box 0.42 of the shorter side centred at 36 percent of the
    // height.
    switch (std::abs(number) % 5) {
        case 0: g->FillEllipse(accentBrush, box); break;
        case 1: g->FillPolygon(accentBrush, std::vector<PointF>{{cx, box.Y}, {box.Right(), box.Bottom()}, {box.X, box.Bottom()}}); break;
        case 2: g->FillRectangle(accentBrush, box); break;
        case 3: g->FillPolygon(accentBrush, std::vector<PointF>{{cx, box.Y}, {box.Right(), cy}, {cx, box.Bottom()}, {box.X, cy}}); break;
        default: {
            std::vector<PointF> star;
            for (int i = 0; i < 10; ++i) {
                // Ten points alternate between outer radius 0.5 s and inner radius 0.22 s, 36
                // degrees apart, starting straight up.
                double r = (i % 2 ? 0.22 : 0.5) * s;
                double a = -M_PI / 2 + i * M_PI / 5;
                star.push_back({static_cast<float>(cx + r * std::cos(a)), static_cast<float>(cy + r * std::sin(a))});
            }
            g->FillPolygon(accentBrush, star);
            break;
        }
    }
    // The number on a dark plate in the lower part.
    int plateHeight = std::max(4, height / 4);
    // Example for 128 by 96: the plate is 24 high and 96 wide at (16, 64), 8 above the bottom; the
    // digits are inset by 4 to (20, 68, 88, 16).
    Rectangle plate(width / 8, height - plateHeight - height / 12, width - width / 4, plateHeight);
    // Alpha 160 lets the artwork show through the plate.
    g->FillRectangle(Toolkit::SolidBrush(Color::FromArgb(160, 0, 0, 0)), plate);
    Rectangle digits = plate;
    digits.Inflate(-std::max(1, plateHeight / 6), -std::max(1, plateHeight / 6));
    DrawDigits(*g, number, digits, Color::FromArgb(255, 245, 245, 245));
    g->Dispose();
    return bitmap;
}

}  // namespace Host
