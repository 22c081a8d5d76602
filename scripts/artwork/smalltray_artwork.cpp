// Draws the small command tray's frame once: one 350 x 186 picture cut into its nine panel pictures,
// and the looks of its three buttons, written as PNG files.
//
//   scripts/artwork/make-smalltray-artwork.sh   (builds this with the system's Qt and runs it)
//
// Everything outside the rounded frame is the tray's key colour (127, 0, 0), which the window
// shows as see-through; the drawing inside never uses it (antialiasing off along the outline).
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <string>

namespace {

const QColor kKey(127, 0, 0);

struct Palette {
    QColor top, bottom, edge, well, accent;
};

bool Save(const QImage& image, const std::string& folder, const std::string& name) {
    const std::string path = folder + "/" + name + ".png";
    if (!image.convertToFormat(QImage::Format_RGB32).save(QString::fromStdString(path), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

QImage Frame(const Palette& c) {
    QImage image(350, 186, QImage::Format_RGB32);
    image.fill(kKey);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, 350, 186), 12, 12);
    QLinearGradient g(0, 0, 0, 186);
    g.setColorAt(0.0, c.top);
    g.setColorAt(1.0, c.bottom);
    p.fillPath(shape, g);
    p.setPen(QPen(c.edge, 2));
    p.drawRoundedRect(QRectF(1, 1, 348, 184), 11, 11);
    p.fillRect(QRect(27, 5, 296, 177), c.well);
    // Grip marks on the side bands (they tile vertically with the edge panels).
    p.fillRect(QRect(10, 50, 2, 87), c.accent);
    p.fillRect(QRect(338, 50, 2, 87), c.accent);
    // The resize corner: three short diagonals.
    p.setPen(QPen(c.accent, 1));
    for (int i = 0; i < 3; ++i) p.drawLine(QPoint(336 - 4 * i, 180), QPoint(344, 172 - 4 * i));
    return image;
}

QImage Button(int w, int h, QColor face, QColor ink, int symbol) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kKey);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(ink);
    p.setBrush(face);
    p.drawRoundedRect(QRect(0, 0, w - 1, h - 1), 4, 4);
    p.setPen(QPen(ink, 2));
    p.setBrush(Qt::NoBrush);
    const int cx = w / 2, cy = h / 2;
    if (symbol == 0) {  // close
        p.drawLine(cx - 4, cy - 4, cx + 3, cy + 3);
        p.drawLine(cx + 3, cy - 4, cx - 4, cy + 3);
    } else if (symbol == 1) {  // the large tray
        p.drawRect(cx - 5, cy - 5, 9, 9);
    } else {  // unregister
        p.drawLine(cx - 5, cy, cx + 4, cy);
    }
    return image;
}

bool Write(const std::string& folder, const Palette& c) {
    const QImage frame = Frame(c);
    struct Piece { const char* name; QRect rect; };
    const Piece pieces[] = {
        {"LeftTop", {0, 0, 106, 50}},       {"TopCenter", {106, 0, 139, 50}},    {"RightTop", {245, 0, 105, 50}},
        {"LeftCenter", {0, 50, 106, 87}},   {"RightCenter", {245, 50, 105, 87}}, {"LeftBottom", {0, 137, 106, 49}},
        {"BottomCenter", {106, 137, 139, 49}}, {"Resize", {245, 137, 105, 49}}, {"ListViewArea", {29, 7, 292, 173}},
    };
    bool ok = true;
    for (const Piece& piece : pieces) ok = Save(frame.copy(piece.rect), folder, piece.name) && ok;
    struct Look { const char* name; QColor face, ink; };
    const Look looks[] = {
        {"normal", c.bottom, c.accent}, {"mouseon", c.edge, Qt::white}, {"push", c.well, c.edge}, {"disabled", c.bottom, QColor(85, 85, 85)},
    };
    for (const Look& look : looks) {
        ok = Save(Button(20, 19, look.face, look.ink, 0), folder, std::string("Close_") + look.name) && ok;
        ok = Save(Button(20, 19, look.face, look.ink, 1), folder, std::string("Restore_") + look.name) && ok;
        ok = Save(Button(20, 20, look.face, look.ink, 2), folder, std::string("Unregister_") + look.name) && ok;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [night]\n", argv[0]);
        return 2;
    }
    const bool night = argc > 2 && std::string(argv[2]) == "night";
    const Palette standard{{58, 70, 86}, {30, 36, 46}, {124, 142, 166}, {18, 22, 28}, {216, 228, 240}};
    const Palette nightPalette{{42, 32, 70}, {18, 14, 34}, {122, 104, 184}, {11, 9, 22}, {184, 168, 240}};
    return Write(argv[1], night ? nightPalette : standard) ? 0 : 1;
}
