#pragma once
// A drawing surface: a bitmap (FromImage) or a control's window during painting.
// Coordinates are pixels; the default state has no transform and no clip.
#include <memory>
#include <string>
#include <vector>

#include "Toolkit/Brush.h"
#include "Toolkit/Color.h"
#include "Toolkit/Font.h"
#include "Toolkit/Geometry.h"
#include "Toolkit/Pen.h"
#include "Toolkit/StringFormat.h"

namespace Toolkit {

class Bitmap;
class GraphicsPath;
class ImageAttributes;
class Region;

// NearestNeighbor is the fast blit; the others filter (bilinear).
enum class InterpolationMode { Default, Low, High, Bilinear, Bicubic, NearestNeighbor, HighQualityBilinear, HighQualityBicubic };
enum class SmoothingMode { Default, HighSpeed, HighQuality, None, AntiAlias };
enum class TextRenderingHint { SystemDefault, SingleBitPerPixelGridFit, SingleBitPerPixel, AntiAliasGridFit, AntiAlias, ClearTypeGridFit };
enum class CompositingMode { SourceOver, SourceCopy };

class Graphics {
public:
    // Draws into the bitmap; the bitmap must outlive the Graphics. Marks the bitmap changed on release.
    static std::unique_ptr<Graphics> FromImage(Bitmap& image);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    void Dispose();  // idempotent; ends drawing

    void Clear(Color color);

    void DrawImage(const Bitmap& image, int x, int y);
    void DrawImage(const Bitmap& image, const Rectangle& dest);
    void DrawImage(const Bitmap& image, const RectangleF& dest);
    void DrawImage(const Bitmap& image, const Rectangle& dest, const Rectangle& src, GraphicsUnit unit = GraphicsUnit::Pixel);
    void DrawImage(const Bitmap& image, const RectangleF& dest, const RectangleF& src, GraphicsUnit unit = GraphicsUnit::Pixel);
    // With attributes (colour matrix, colour key); attributes may be null.
    void DrawImage(const Bitmap& image, const Rectangle& dest, int srcX, int srcY, int srcWidth, int srcHeight,
                   GraphicsUnit unit, const ImageAttributes* attributes);
    void DrawImageUnscaled(const Bitmap& image, int x, int y) { DrawImage(image, x, y); }

    void DrawLine(const Pen& pen, Point a, Point b);
    void DrawLine(const Pen& pen, PointF a, PointF b);
    void DrawLine(const Pen& pen, int x1, int y1, int x2, int y2) { DrawLine(pen, Point{x1, y1}, Point{x2, y2}); }
    void DrawLines(const Pen& pen, const std::vector<Point>& points);
    // As on the platform: a 1-pixel pen outlines (x, y)..(x+w, y+h) inclusive; an Inset pen stays inside.
    void DrawRectangle(const Pen& pen, const Rectangle& rect);
    void DrawRectangle(const Pen& pen, const RectangleF& rect);
    void DrawEllipse(const Pen& pen, const RectangleF& rect);
    void DrawPolygon(const Pen& pen, const std::vector<Point>& points);
    void DrawPolygon(const Pen& pen, const std::vector<PointF>& points);
    void DrawPath(const Pen& pen, const GraphicsPath& path);

    void FillRectangle(const Brush& brush, const Rectangle& rect);
    void FillRectangle(const Brush& brush, const RectangleF& rect);
    void FillRectangles(const Brush& brush, const std::vector<Rectangle>& rects);
    void FillEllipse(const Brush& brush, const RectangleF& rect);
    void FillPolygon(const Brush& brush, const std::vector<Point>& points);
    void FillPolygon(const Brush& brush, const std::vector<PointF>& points);
    void FillPath(const Brush& brush, const GraphicsPath& path);
    void FillRegion(const Brush& brush, const Region& region);

    // Text is UTF-8. Layout-rectangle forms wrap at word boundaries unless the format says NoWrap,
    // align by the format and trim by its Trimming (EllipsisCharacter appends "…").
    void DrawString(const std::string& text, const Font& font, const Brush& brush, PointF origin,
                    const StringFormat* format = nullptr);
    void DrawString(const std::string& text, const Font& font, const Brush& brush, const RectangleF& layout,
                    const StringFormat* format = nullptr);
    SizeF MeasureString(const std::string& text, const Font& font) const;
    SizeF MeasureString(const std::string& text, const Font& font, int width, const StringFormat* format = nullptr) const;
    SizeF MeasureString(const std::string& text, const Font& font, SizeF layoutArea, const StringFormat* format = nullptr) const;

    void SetClip(const Rectangle& rect);
    void SetClip(const Region& region);
    void SetClip(const GraphicsPath& path);
    void IntersectClip(const Rectangle& rect);
    void ExcludeClip(const Rectangle& rect);
    void ResetClip();
    Region Clip() const;
    RectangleF ClipBounds() const;
    bool IsClipEmpty() const;

    void TranslateTransform(float dx, float dy);
    void ScaleTransform(float sx, float sy);
    // Clockwise on the screen, in degrees.
    void RotateTransform(float angle);
    void ResetTransform();

    InterpolationMode GetInterpolationMode() const;
    void SetInterpolationMode(InterpolationMode mode);
    SmoothingMode GetSmoothingMode() const;
    void SetSmoothingMode(SmoothingMode mode);
    TextRenderingHint GetTextRenderingHint() const;
    void SetTextRenderingHint(TextRenderingHint hint);
    CompositingMode GetCompositingMode() const;
    void SetCompositingMode(CompositingMode mode);

    // Saves and restores transform, clip and modes.
    int Save();
    void Restore(int state);

    struct Impl;
    Impl& impl() const { return *m_impl; }
    explicit Graphics(std::unique_ptr<Impl> impl);  // used by the toolkit's window painting

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace Toolkit
