// Draws the sub-window frame's pictures once and writes them as PNG files into the library's image
// folder, which the build compiles in (no run-time files).
//
//   scripts/artwork/make-subwindow-artwork.sh   (builds this with the system's Qt and runs it)
//
// Every title button and the left title piece lie on the system control colour (240, 240, 240):
// the buttons' window shapes are cut along that colour, so everything outside the rounded shape
// keeps exactly that value and the drawing inside never uses it.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QBuffer>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

const QColor kKey(240, 240, 240);
const QColor kTitleTop(74, 96, 128);
const QColor kTitleMid(44, 62, 90);
const QColor kTitleBottom(30, 42, 62);
const QColor kTitleEdge(18, 26, 40);

QLinearGradient TitleGradient(int height) {
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0.0, kTitleTop);
    g.setColorAt(0.45, kTitleMid);
    g.setColorAt(1.0, kTitleBottom);
    return g;
}

QImage NewImage(int w, int h, QColor fill) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

// Keeps the key colour exact outside the shape: antialiasing off for the outline.
void FillTitleBand(QPainter& p, const QPainterPath& shape, int height, int highlightFrom = 0) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillPath(shape, TitleGradient(height));
    // The highlight runs edge to edge, so that tiled pieces join without seams (the rounded left
    // piece starts it after its corner).
    const QRectF bounds = shape.boundingRect();
    p.setPen(QColor(120, 144, 176));
    p.drawLine(QPointF(highlightFrom, 1), QPointF(bounds.right(), 1));
    p.setPen(kTitleEdge);
    p.drawLine(QPointF(shape.boundingRect().left(), height - 1), QPointF(shape.boundingRect().right(), height - 1));
}

QImage TitleLeft() {
    QImage image = NewImage(23, 22, kKey);
    QPainter p(&image);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, 23 + 8, 22 + 8), 6, 6);  // rounded top-left corner only
    FillTitleBand(p, shape, 22, 4);
    return image;
}

QImage TitleCenter() {
    QImage image = NewImage(22, 22, kTitleMid);
    QPainter p(&image);
    QPainterPath shape;
    shape.addRect(0, 0, 22, 22);
    FillTitleBand(p, shape, 22);
    return image;
}

QImage TitleRight() {
    QImage image = NewImage(8, 22, kKey);
    QPainter p(&image);
    QPainterPath shape;
    shape.addRect(0, 0, 8, 22);
    FillTitleBand(p, shape, 22);
    p.setPen(QColor(96, 118, 150));
    p.drawLine(6, 4, 6, 17);
    return image;
}

enum class Glyph { Close, Maximize, Restore, Minimize, Help };
enum class State { Normal, Pushed, MouseOn };

QImage TitleButton(Glyph glyph, State state) {
    // The rounded face on the key colour: the button's shape is the face; the title band behind it
    // shows through the corners.
    QImage image = NewImage(21, 22, kKey);
    QPainter p(&image);
    QRectF face(1, 2, 19, 18);
    QColor top(92, 116, 150), bottom(52, 70, 100);
    if (state == State::MouseOn) { top = QColor(128, 156, 196); bottom = QColor(70, 96, 136); }
    if (state == State::Pushed) { top = QColor(34, 48, 72); bottom = QColor(60, 80, 112); }
    if (glyph == Glyph::Close && state != State::Normal) {
        top = state == State::Pushed ? QColor(120, 30, 30) : QColor(226, 96, 84);
        bottom = state == State::Pushed ? QColor(170, 50, 44) : QColor(176, 44, 36);
    }
    QLinearGradient g(0, face.top(), 0, face.bottom());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath facePath;
    facePath.addRoundedRect(face, 4, 4);
    p.fillPath(facePath, g);
    p.setPen(QPen(QColor(14, 20, 32), 1));
    p.drawPath(facePath);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The glyph, one pixel lower while pushed.
    const qreal dy = state == State::Pushed ? 1 : 0;
    const QColor ink = state == State::Pushed ? QColor(210, 214, 220) : QColor(250, 250, 250);
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
        case Glyph::Close:
            p.drawLine(QPointF(7, 7.5 + dy), QPointF(14, 14.5 + dy));
            p.drawLine(QPointF(14, 7.5 + dy), QPointF(7, 14.5 + dy));
            break;
        case Glyph::Maximize:
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(QPen(ink, 1));
            p.drawRect(QRectF(6, 7 + dy, 9, 8));
            p.drawLine(QPointF(6, 8 + dy), QPointF(15, 8 + dy));
            break;
        case Glyph::Restore:
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(QPen(ink, 1));
            p.drawRect(QRectF(8, 6 + dy, 7, 6));
            p.fillRect(QRectF(6, 9 + dy, 8, 7), bottom);
            p.drawRect(QRectF(6, 9 + dy, 7, 6));
            p.drawLine(QPointF(6, 10 + dy), QPointF(13, 10 + dy));
            break;
        case Glyph::Minimize:
            p.drawLine(QPointF(7, 14.5 + dy), QPointF(14, 14.5 + dy));
            break;
        case Glyph::Help: {
            QFont font("DejaVu Sans");
            font.setPixelSize(12);
            font.setBold(true);
            p.setFont(font);
            p.setPen(ink);
            p.drawText(QRectF(2, 3 + dy, 17, 16), Qt::AlignCenter, "?");
            break;
        }
    }
    p.end();
    // Whatever antialiasing left at the key value inside the shape is nudged off it.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == kKey && facePath.contains(QPointF(x + 0.5, y + 0.5)))
                image.setPixelColor(x, y, QColor(239, 239, 239));
    return image;
}

QImage Grip() {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Three rows of raised dots along the diagonal.
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i <= row; ++i) {
            const int x = 12 - 4 * (row - i), y = 12 - 4 * i;
            p.fillRect(x + 1, y + 1, 2, 2, QColor(255, 255, 255, 200));
            p.fillRect(x, y, 2, 2, QColor(40, 52, 72));
        }
    return image;
}

QImage Background() {
    QImage image(100, 100, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, 100);
    g.setColorAt(0, QColor(232, 236, 242));
    g.setColorAt(1, QColor(206, 213, 224));
    p.fillRect(image.rect(), g);
    // A faint diagonal weave, so that stretching shows as texture, not banding.
    p.setPen(QColor(255, 255, 255, 40));
    for (int k = -100; k < 100; k += 6) p.drawLine(k, 0, k + 100, 100);
    return image;
}

struct Picture {
    std::string name;   // file name and C++ identifier
    QImage image;
};

QByteArray Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 0);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s IMAGE_DIR [SHEET.png]\n", argv[0]);
        return 2;
    }
    const QString imageDir = argv[1];
    std::vector<Picture> pictures = {
        {"TitleLeft", TitleLeft()}, {"TitleCenter", TitleCenter()}, {"TitleRight", TitleRight()},
        {"Grip", Grip()}, {"Background", Background()},
    };
    const std::pair<const char*, Glyph> glyphs[] = {{"Close", Glyph::Close}, {"Maximize", Glyph::Maximize},
                                                    {"Restore", Glyph::Restore}, {"Minimize", Glyph::Minimize},
                                                    {"Help", Glyph::Help}};
    const std::pair<const char*, State> states[] = {{"Normal", State::Normal}, {"Pushed", State::Pushed}, {"MouseOn", State::MouseOn}};
    for (auto [g, glyph] : glyphs)
        for (auto [s, state] : states) pictures.push_back({std::string(g) + s, TitleButton(glyph, state)});

    for (const Picture& pic : pictures) {
        const QByteArray png = Png(pic.image);
        QFile file(imageDir + "/" + QString::fromStdString(pic.name) + ".png");
        if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    if (argc == 3) {
        // A review sheet: every picture four times enlarged on a mid grey, in generation order.
        const int scale = 4, gap = 8, perRow = 8;
        QImage sheet(perRow * (23 * scale + gap) + gap, 6 * (100 + gap) + gap + 400, QImage::Format_RGB32);
        sheet.fill(QColor(128, 128, 128));
        QPainter p(&sheet);
        int x = gap, y = gap, rowHeight = 0, n = 0;
        for (const Picture& pic : pictures) {
            const QImage big = pic.image.scaled(pic.image.size() * (pic.image.width() > 50 ? 1 : scale));
            if (n++ % perRow == 0 && n > 1) { x = gap; y += rowHeight + gap; rowHeight = 0; }
            p.drawImage(x, y, big);
            x += big.width() + gap;
            rowHeight = std::max(rowHeight, big.height());
        }
        p.end();
        sheet.copy(0, 0, sheet.width(), y + rowHeight + gap).save(argv[2]);
    }
    return 0;
}
