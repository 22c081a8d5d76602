#pragma once
// Private to the toolkit: conversions between the toolkit's drawing types and Qt's.
// Never include this from outside Toolkit/.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QRegion>
#include <memory>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Color.h"
#include "Toolkit/Font.h"
#include "Toolkit/Geometry.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/GraphicsPath.h"
#include "Toolkit/Region.h"

namespace Toolkit::Internal {

inline QColor ToQColor(Color c) { return QColor(c.R(), c.G(), c.B(), c.A()); }
inline Color FromQColor(const QColor& c) { return Color::FromArgb(c.alpha(), c.red(), c.green(), c.blue()); }
inline QRect ToQRect(const Rectangle& r) { return QRect(r.X, r.Y, r.Width, r.Height); }
inline QRectF ToQRectF(const RectangleF& r) { return QRectF(r.X, r.Y, r.Width, r.Height); }
inline Rectangle FromQRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }
inline QPoint ToQPoint(Point p) { return QPoint(p.X, p.Y); }
inline Point FromQPoint(const QPoint& p) { return {p.x(), p.y()}; }
inline QSize ToQSize(Size s) { return QSize(s.Width, s.Height); }
inline Size FromQSize(const QSize& s) { return {s.width(), s.height()}; }

// The QImage behind a bitmap (Format_ARGB32_Premultiplied, or RGB32 for opaque formats).
QImage& ImageOf(const Bitmap& bitmap);
std::unique_ptr<Bitmap> BitmapFromQImage(QImage image);
QFont ToQFont(const Font& font);
QPainterPath ToQPainterPath(const GraphicsPath& path);
QRegion ToQRegion(const Region& region);  // an infinite region maps to a very large rectangle
Region FromQRegion(const QRegion& region);

// A Graphics drawing through an active painter (a window's paint). The painter must outlive it.
std::unique_ptr<Graphics> GraphicsForPainter(QPainter& painter, Size surfaceSize);

}  // namespace Toolkit::Internal
