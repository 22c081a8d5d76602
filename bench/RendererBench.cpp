// The 3D screen's compositor against the two peers a Qt developer would reach for, all in one process
// on the same frames of the same scene:
//  - QGraphicsView: one QGraphicsPixmapItem per thumbnail with smooth transformation, item caching on
//    (DeviceCoordinateCache) and a 256 MiB pixmap cache, the memory our scaled copies may use;
//  - a plain QPainter loop over mipmapped pixmaps: halvings built once per thumbnail, each drawn from
//    the smallest level at or above its drawn size with smooth transformation, far to near.
// Every side draws the same integer rectangles (our projection), gets one warm-up frame and the same
// number of timed frames (Iterations). Times are process CPU (Qt hands much of the peers' pixel work
// to its own thread pool, so the main thread's time would flatter them) and wall time, per frame.
//
// Scene: 1920 x 1080, focal length 2000, tables of cells of 200 (190 px thumbnails) standing 400
// apart. Every thumbnail is a distinct 190 x 190 picture with detail (stripes of its own period and
// slant, noise, a caption), so that filtering shows in the quality figures.
//  - "front": the grid view's own placement, 8 x 6 tables, the front one at the focal distance: it
//    hides most of what lies behind (today's best case);
//  - "between": the camera stopped between two tables (the nearest one shown at 1400, magnified) over
//    tables of different sizes and offsets, so that the tables behind show around the nearer ones.
// Moves: "pan" shifts the camera a pixel a frame (sizes stay); "dolly" also moves it in depth (every
// size changes every frame).
//
// Counters, all per frame: cpu_ms and wall_ms; on our side x_cpu_vs_qgv, x_cpu_vs_mip (peer CPU time
// / ours) and the same for wall time. BM_Quality: PSNR (dB, RGB) of one frame of each side against
// an exact area average of the pictures into the same rectangles (grid lines left out everywhere).
// BM_Zenfold_Model100k: the 100-table pan over a model of 100,000 items; x_vs_4800 = its time over
// the 4,800-item one's. Peers run first (registration order); when filtered out they are timed here.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

#include "Toolkit/Application.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/PixelAccess.h"
#include "Zenfold/VxCommonObject.h"
#include "Zenfold/VxControl.h"
#include "Zenfold/VxNearObjectHiidenCamera.h"
#include "Zenfold/VxScene.h"
#include "Zenfold/VxScreen.h"

namespace {

using namespace Zenfold;

constexpr int ScreenW = 1920, ScreenH = 1080;
constexpr int Cell = 200, Item = 190, Label = 30;
constexpr double Focal = 2000, TableGap = 400;
constexpr int StandardTables = 100;
constexpr int StandardItems = StandardTables * 8 * 6;  // 4,800
constexpr int Frames = 16;                             // timed frames a case, every side
constexpr std::size_t PeerCacheBytes = std::size_t(256) << 20;

enum Layout { Front = 0, Between = 1 };
enum Move { Pan = 0, Dolly = 1 };

// Where the grid lines are drawn; the quality frames leave them out on every side.
bool g_lines = true;

struct TableShape {
    int columns, rows;
    double x0, y0;  // world position of the top-left cell's corner
};

TableShape ShapeOf(Layout layout, int t) {
    if (layout == Front) return {8, 6, 0, 0};
    return {4 + (t * 5) % 9, 3 + (t * 3) % 6, -Cell * double((t * 7) % 5 - 2), Cell * double((t * 3) % 3 - 1)};
}

// The camera of frame i; frame -1 is the warm-up.
Vx3DPoint CameraAt(std::int64_t frame, Layout layout, Move move) {
    const std::int64_t f = frame + 1;
    // Between: the first table stands 1000 in front of the camera and is hidden (as the grid view hides
    // the tables it has passed); the next one, at 1400, is the nearest shown.
    double z = layout == Front ? -Focal : TableGap * 2.5 - Focal;
    if (move == Dolly) z += double(f % 64) * 6.0;
    return {ScreenW * 0.5 - Label + double(f % 16), Label - ScreenH * 0.5 - double(f % 7), z};
}
double HiddenDistance(Layout layout) { return layout == Front ? 0.0 : 1100.0; }
double RangeFor(Layout layout, int tables) {
    const double first = layout == Front ? Focal : 1400.0;
    return 0.2 + first + TableGap * (tables - 1) + 1.0 + (layout == Front ? 0.0 : 384.0);
}

// Our projection of an axis-aligned rectangle (see VxScreen.h), for the peers and the reference.
bool ProjectRect(double cx, double cy, double cz, double w, double h, const Vx3DPoint& cam, QRect& out, double& d) {
    d = cz - cam.m_dZ;
    if (!(d > 0)) return false;
    auto snap = [](double v) {
        const double r = std::nearbyint(v);
        return std::fabs(v - r) <= 1e-9 * std::max(1.0, std::fabs(v)) ? r : v;
    };
    const double left = ScreenW / 2 + ((cx - w / 2) - cam.m_dX) * Focal / d;
    const double top = ScreenH / 2 - ((cy + h / 2) - cam.m_dY) * Focal / d;
    out = QRect(int(snap(left)), int(snap(top)), int(snap(w * Focal / d)), int(snap(h * Focal / d)));
    return out.width() > 0 && out.height() > 0 && out.intersects(QRect(0, 0, ScreenW, ScreenH));
}

// Distinct detailed thumbnails: slanted stripes of a period of their own, a band of noise, a caption.
const std::vector<QImage>& Pictures() {
    static const std::vector<QImage> pictures = [] {
        std::vector<QImage> v;
        v.reserve(StandardItems);
        std::mt19937 rng(42);
        QFont font;
        font.setPixelSize(22);
        for (int i = 0; i < StandardItems; ++i) {
            QImage img(Item, Item, QImage::Format_ARGB32_Premultiplied);
            const double period = 3.0 + (i % 11) * 1.7, slant = (i % 7) * 0.3 - 0.9;
            const int r = (i * 37) & 255, g = (i * 91) & 255, b = (i * 53) & 255;
            for (int y = 0; y < Item; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(img.scanLine(y));
                for (int x = 0; x < Item; ++x) {
                    const bool on = std::fmod(x + slant * y + 1000.0, period) < period / 2;
                    std::uint32_t c = on ? (0xFF000000u | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b))
                                         : (0xFF000000u | std::uint32_t(255 - r) << 16 | std::uint32_t(255 - g) << 8 |
                                            std::uint32_t(255 - b));
                    if (y > 120 && y < 150) {
                        const std::uint32_t n = rng();
                        c = 0xFF000000u | (n & 0x00FFFFFFu);
                    }
                    row[x] = c;
                }
            }
            QPainter p(&img);
            p.setFont(font);
            p.setPen(Qt::white);
            p.fillRect(10, 155, 170, 30, Qt::black);
            p.drawText(QRect(10, 155, 170, 30), Qt::AlignCenter, QStringLiteral("IMG_%1.JPG").arg(i, 4, 10, QChar('0')));
            p.end();
            v.push_back(std::move(img));
        }
        return v;
    }();
    return pictures;
}

std::vector<std::shared_ptr<const Toolkit::Bitmap>>& Thumbnails() {
    static std::vector<std::shared_ptr<const Toolkit::Bitmap>> thumbs = [] {
        std::vector<std::shared_ptr<const Toolkit::Bitmap>> v;
        v.reserve(StandardItems);
        for (const QImage& img : Pictures()) {
            auto b = std::make_shared<Toolkit::Bitmap>(Item, Item, Toolkit::PixelFormat::Format32bppPArgb);
            Toolkit::MutablePixels px = Toolkit::WritePremultipliedPixels(*b);
            for (int y = 0; y < Item; ++y)
                std::copy_n(reinterpret_cast<const std::uint32_t*>(img.constScanLine(y)), Item, px.Scan0 + y * px.Stride);
            b->Touch();
            v.push_back(std::move(b));
        }
        return v;
    }();
    return thumbs;
}

// What every side draws: per table its grid lines, per item its picture, with world positions.
struct Placement {
    double cx, cy, z;  // centre
    int picture;
    int table;
};
struct LinePlacement {
    double x0, y0, x1, y1, z;
};
struct World {
    std::vector<Placement> items;
    std::vector<LinePlacement> lines;
    std::vector<std::tuple<double, double, double, double, double, int, int>> tables;  // cx, cy, z, w, h, cols, rows
    std::vector<std::pair<std::size_t, std::size_t>> tableLines;                       // per table, into lines
};

World MakeWorld(Layout layout, int itemCount) {
    World w;
    int n = 0;
    for (int t = 0; n < itemCount; ++t) {
        const TableShape s = ShapeOf(layout, t);
        const double z = TableGap * t;
        const double tw = Cell * s.columns + Label, th = Cell * s.rows + Label;
        w.tables.emplace_back(s.x0 + tw / 2 - Label, s.y0 + Label - th / 2, z, tw, th, s.columns, s.rows);
        for (int y = 0; y < s.rows && n < itemCount; ++y)
            for (int x = 0; x < s.columns && n < itemCount; ++x)
                w.items.push_back({s.x0 + Cell / 2.0 + Cell * x, s.y0 - (Cell / 2.0 + Cell * y), z + 0.1, n++ % StandardItems, t});
        const std::size_t firstLine = w.lines.size();
        for (int i = 0; i <= s.columns; ++i)
            w.lines.push_back({s.x0 + Cell * i, s.y0 + Label, s.x0 + Cell * i, s.y0 - Cell * s.rows, z});
        for (int j = 0; j <= s.rows; ++j)
            w.lines.push_back({s.x0 - Label, s.y0 - Cell * j, s.x0 + Cell * s.columns, s.y0 - Cell * j, z});
        w.tableLines.emplace_back(firstLine, w.lines.size());
    }
    return w;
}

// The grid lines of a table, as the table adapter emits them: cell boundaries inside the screen only.
AbstractDrawManagerCollection TableLines(PrepareDrawCallBackArgs& e, int columns, int rows) {
    AbstractDrawManagerCollection c;
    if (!g_lines) return c;
    const Toolkit::Rectangle& p = e.DrawRectangle;
    const double k = p.Width / double(Cell * columns + Label);
    const int left = p.X + int(Label * k), top = p.Y + int(Label * k), right = p.Right() - 1, bottom = p.Bottom() - 1;
    const Toolkit::Color colour = Toolkit::Color::FromArgb(255, 130, 136, 138);
    c.Reserve(std::size_t(columns + rows + 2));
    const int y0 = std::max(top, 0), y1 = std::min(bottom, e.ScreenSize.Height - 1) + 1;
    for (int i = 0; i <= columns; ++i) {
        int x = i < columns ? int(Cell * i * k) + left : right;
        if (x < 0) continue;
        if (x >= e.ScreenSize.Width) break;
        c.Add(DrawLineManager{colour, {x, y0}, {x, y1}});
    }
    const int x0 = std::max(left, 0), x1 = std::min(right, e.ScreenSize.Width - 1) + 1;
    for (int j = 0; j <= rows; ++j) {
        int y = j < rows ? int(Cell * j * k) + top : bottom;
        if (y < 0) continue;
        if (y >= e.ScreenSize.Height) break;
        c.Add(DrawLineManager{colour, {x0, y + 1}, {x1, y + 1}});
    }
    return c;
}

// Ours: tables and items as scene objects, drawn by a screen into a bitmap. Items promise to fill
// their rectangle with an opaque picture and tables to paint only inside theirs, as the grid view's
// cards and tables do.
struct ZenfoldScene {
    Layout layout;
    VxControl control;
    VxScene scene;
    VxNearObjectHiidenCamera camera;
    VxScreen screen;
    std::vector<std::unique_ptr<VxCommonObject>> objects;
    Toolkit::Bitmap frame{ScreenW, ScreenH, Toolkit::PixelFormat::Format32bppPArgb};

    ZenfoldScene(Layout l, int itemCount) : layout(l) {
        control.Init(0, nullptr);
        scene.Init(&control);
        camera.Init(&control, CameraAt(0, l, Pan), {}, {}, 1, 40000);
        camera.SetTransProperty(0, Focal);
        camera.SetObjectHiddenDistance(HiddenDistance(l));
        camera.SetObjectHidden(HiddenDistance(l) > 0);
        scene.AddCamera(&camera);
        screen.Init(&control, 0, VxRGB(0, 0, 0), nullptr, 3);
        screen.AddCamera(&camera);
        const World w = MakeWorld(l, itemCount);
        auto& thumbs = Thumbnails();
        objects.reserve(w.tables.size() + w.items.size());
        for (const auto& [cx, cy, z, tw, th, cols, rows] : w.tables) {
            auto table = std::make_unique<VxCommonObject>();
            table->Init(&control, {cx, cy, z}, {tw, th}, 1, nullptr, scene.GetObjectList().GetCount());
            table->SetPaintHint(VxPaintHint::InsideBounds);
            table->PrepareDrawCallBackDelegate = [cols = cols, rows = rows](PrepareDrawCallBackArgs& e) {
                return TableLines(e, cols, rows);
            };
            scene.AddObject(table.get());
            objects.push_back(std::move(table));
        }
        for (const Placement& p : w.items) {
            auto item = std::make_unique<VxCommonObject>();
            std::shared_ptr<const Toolkit::Bitmap> thumb = thumbs[std::size_t(p.picture)];
            item->Init(&control, {p.cx, p.cy, p.z}, {Item, Item}, 1, nullptr, scene.GetObjectList().GetCount());
            item->SetPaintHint(VxPaintHint::FillsBounds);
            item->PrepareDrawCallBackDelegate = [thumb](PrepareDrawCallBackArgs& e) {
                AbstractDrawManagerCollection c;
                c.Add(DrawImageManager{thumb, e.DrawRectangle});
                return c;
            };
            scene.AddObject(item.get());
            objects.push_back(std::move(item));
        }
    }

    void Frame(std::int64_t i, int tables, Move move) {
        camera.SetRange(unsigned(RangeFor(layout, tables)));
        camera.SetPos(CameraAt(i, layout, move));
        screen.RenderTo(frame);
    }
    QImage Image() const {
        std::vector<std::uint32_t> scratch;
        Toolkit::ConstPixels px = Toolkit::ReadPremultipliedPixels(frame, scratch);
        QImage out(ScreenW, ScreenH, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < ScreenH; ++y)
            std::copy_n(px.Scan0 + y * px.Stride, ScreenW, reinterpret_cast<std::uint32_t*>(out.scanLine(y)));
        return out;
    }
};

// Which items and lines a peer shows in a frame, with their rectangles, far to near.
struct Visible {
    int index;
    QRect rect;
    double depth;
};
void VisibleItems(const World& w, const Vx3DPoint& cam, Layout layout, int tables, std::vector<Visible>& out) {
    out.clear();
    const double range = RangeFor(layout, tables), hidden = HiddenDistance(layout);
    for (std::size_t k = 0; k < w.items.size(); ++k) {
        const Placement& p = w.items[k];
        QRect r;
        double d;
        if (!ProjectRect(p.cx, p.cy, p.z, Item, Item, cam, r, d) || d > range || d <= hidden) continue;
        out.push_back({int(k), r, d});
    }
    std::stable_sort(out.begin(), out.end(), [](const Visible& a, const Visible& b) { return a.depth > b.depth; });
}
bool LineShown(const LinePlacement& l, const Vx3DPoint& cam, Layout layout, int tables) {
    const double d = l.z - cam.m_dZ;
    return g_lines && d > HiddenDistance(layout) && d <= RangeFor(layout, tables);
}
QLineF ProjectLine(const LinePlacement& l, const Vx3DPoint& cam) {
    const double k = Focal / (l.z - cam.m_dZ);
    return {ScreenW / 2 + (l.x0 - cam.m_dX) * k, ScreenH / 2 - (l.y0 - cam.m_dY) * k,
            ScreenW / 2 + (l.x1 - cam.m_dX) * k, ScreenH / 2 - (l.y1 - cam.m_dY) * k};
}

// Peer 1: QGraphicsView over pixmap items, placed and scaled every frame from our projection.
struct QgvScene {
    Layout layout;
    World world;
    QGraphicsScene scene;
    QGraphicsView view{&scene};
    std::vector<QGraphicsPixmapItem*> items;
    std::vector<QGraphicsLineItem*> lines;
    std::vector<Visible> visible;
    QImage frame{ScreenW, ScreenH, QImage::Format_ARGB32_Premultiplied};

    explicit QgvScene(Layout l) : layout(l), world(MakeWorld(l, StandardItems)) {
        QPixmapCache::setCacheLimit(int(PeerCacheBytes / 1024));
        scene.setItemIndexMethod(QGraphicsScene::NoIndex);  // the BSP index costs more while everything moves
        scene.setSceneRect(0, 0, ScreenW, ScreenH);
        scene.setBackgroundBrush(Qt::black);
        view.setFixedSize(ScreenW, ScreenH);
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setRenderHint(QPainter::SmoothPixmapTransform);
        view.setSceneRect(0, 0, ScreenW, ScreenH);
        for (const Placement& p : world.items) {
            auto* item = scene.addPixmap(QPixmap::fromImage(Pictures()[std::size_t(p.picture)]));
            item->setTransformationMode(Qt::SmoothTransformation);
            item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
            item->setVisible(false);
            items.push_back(item);
        }
        const QPen pen(QColor(130, 136, 138), 0);
        for (std::size_t i = 0; i < world.lines.size(); ++i) {
            auto* line = scene.addLine(QLineF(), pen);
            line->setVisible(false);
            lines.push_back(line);
        }
    }

    void Frame(std::int64_t i, int tables, Move move) {
        const Vx3DPoint cam = CameraAt(i, layout, move);
        for (const Visible& v : visible) items[std::size_t(v.index)]->setVisible(false);
        VisibleItems(world, cam, layout, tables, visible);
        for (const Visible& v : visible) {
            QGraphicsPixmapItem* item = items[std::size_t(v.index)];
            item->setVisible(true);
            item->setPos(v.rect.x(), v.rect.y());
            item->setScale(double(v.rect.width()) / Item);
            item->setZValue(-v.depth);
        }
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const LinePlacement& l = world.lines[k];
            const bool shown = LineShown(l, cam, layout, tables);
            lines[k]->setVisible(shown);
            if (!shown) continue;
            lines[k]->setLine(ProjectLine(l, cam));
            lines[k]->setZValue(-(l.z - cam.m_dZ) + 0.01);
        }
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        view.render(&painter, QRectF(0, 0, ScreenW, ScreenH), QRect(0, 0, ScreenW, ScreenH));
    }
};

// Peer 2: a QPainter loop over prebuilt halvings of every thumbnail.
struct MipPainterScene {
    Layout layout;
    World world;
    std::vector<std::vector<QPixmap>> levels;  // per picture: 190, 95, 47, ...
    std::vector<Visible> visible;
    QImage frame{ScreenW, ScreenH, QImage::Format_ARGB32_Premultiplied};

    explicit MipPainterScene(Layout l) : layout(l), world(MakeWorld(l, StandardItems)) {
        for (const QImage& img : Pictures()) {
            std::vector<QPixmap> chain{QPixmap::fromImage(img)};
            QImage level = img;
            while (level.width() > 1 && level.height() > 1) {
                level = level.scaled(level.width() / 2, level.height() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                chain.push_back(QPixmap::fromImage(level));
            }
            levels.push_back(std::move(chain));
        }
    }

    void Frame(std::int64_t i, int tables, Move move) {
        const Vx3DPoint cam = CameraAt(i, layout, move);
        VisibleItems(world, cam, layout, tables, visible);
        frame.fill(Qt::black);
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setPen(QPen(QColor(130, 136, 138), 0));
        // Far to near: each table's pictures, then its lines over them.
        auto drawLines = [&](int table) {
            if (!g_lines || table < 0) return;
            const auto [first, last] = world.tableLines[std::size_t(table)];
            for (std::size_t k = first; k < last; ++k)
                if (LineShown(world.lines[k], cam, layout, tables)) painter.drawLine(ProjectLine(world.lines[k], cam));
        };
        int table = -1;
        for (const Visible& v : visible) {
            const Placement& p = world.items[std::size_t(v.index)];
            if (p.table != table) {
                drawLines(table);
                table = p.table;
            }
            const std::vector<QPixmap>& chain = levels[std::size_t(p.picture)];
            std::size_t k = 0;
            while (k + 1 < chain.size() && chain[k + 1].width() >= v.rect.width() && chain[k + 1].height() >= v.rect.height())
                ++k;
            painter.drawPixmap(v.rect, chain[k]);
        }
        drawLines(table);
    }
};

double CpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
double WallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Timing {
    double cpu = 0, wall = 0;  // seconds a frame
};
// (side, layout, tables, move) -> timing of this run.
std::map<std::tuple<int, int, int, int>, Timing> g_timings;
enum Side { Ours = 0, Qgv = 1, Mip = 2 };

template <typename Scene>
Scene& SceneFor(Layout layout) {
    static std::unique_ptr<Scene> scenes[2];
    if (!scenes[layout]) scenes[layout] = std::make_unique<Scene>(layout);
    return *scenes[layout];
}
ZenfoldScene& OurScene(Layout layout) {
    static std::unique_ptr<ZenfoldScene> scenes[2];
    if (!scenes[layout]) scenes[layout] = std::make_unique<ZenfoldScene>(layout, StandardItems);
    return *scenes[layout];
}

// Times frames 0..frames-1 after the warm-up frame -1.
template <typename F>
Timing TimeFrames(int frames, F&& frame) {
    frame(-1);
    const double c0 = CpuNow(), w0 = WallNow();
    for (int i = 0; i < frames; ++i) frame(i);
    return {(CpuNow() - c0) / frames, (WallNow() - w0) / frames};
}

Timing PeerTiming(Side side, Layout layout, int tables, Move move) {
    auto key = std::make_tuple(int(side), int(layout), tables, int(move));
    auto it = g_timings.find(key);
    if (it != g_timings.end()) return it->second;
    Timing t = side == Qgv ? TimeFrames(Frames, [&](std::int64_t i) { SceneFor<QgvScene>(layout).Frame(i, tables, move); })
                           : TimeFrames(Frames, [&](std::int64_t i) { SceneFor<MipPainterScene>(layout).Frame(i, tables, move); });
    return g_timings[key] = t;
}

void SetTimeCounters(benchmark::State& state, const Timing& t) {
    state.counters["cpu_ms"] = t.cpu * 1e3;
    state.counters["wall_ms"] = t.wall * 1e3;
}

// The benchmark loop itself: the warm-up frame, then one frame an iteration (Iterations(Frames)).
template <typename F>
Timing RunFrames(benchmark::State& state, F&& frame) {
    frame(-1);
    std::int64_t i = 0;
    const double c0 = CpuNow(), w0 = WallNow();
    for (auto _ : state) frame(i++);
    return {(CpuNow() - c0) / double(i), (WallNow() - w0) / double(i)};
}

// Arguments: layout, tables in range, move.
void BM_QGraphicsView(benchmark::State& state) {
    const Layout layout = Layout(state.range(0));
    const int tables = int(state.range(1));
    const Move move = Move(state.range(2));
    QgvScene& peer = SceneFor<QgvScene>(layout);
    const Timing t = RunFrames(state, [&](std::int64_t i) { peer.Frame(i, tables, move); });
    g_timings[{Qgv, layout, tables, move}] = t;
    SetTimeCounters(state, t);
}

void BM_MipmappedQPainter(benchmark::State& state) {
    const Layout layout = Layout(state.range(0));
    const int tables = int(state.range(1));
    const Move move = Move(state.range(2));
    MipPainterScene& peer = SceneFor<MipPainterScene>(layout);
    const Timing t = RunFrames(state, [&](std::int64_t i) { peer.Frame(i, tables, move); });
    g_timings[{Mip, layout, tables, move}] = t;
    SetTimeCounters(state, t);
}

void ReportAgainstPeers(benchmark::State& state, const Timing& ours, Layout layout, int tables, Move move) {
    SetTimeCounters(state, ours);
    const Timing qgv = PeerTiming(Qgv, layout, tables, move), mip = PeerTiming(Mip, layout, tables, move);
    state.counters["x_cpu_vs_qgv"] = qgv.cpu / ours.cpu;
    state.counters["x_cpu_vs_mip"] = mip.cpu / ours.cpu;
    state.counters["x_wall_vs_qgv"] = qgv.wall / ours.wall;
    state.counters["x_wall_vs_mip"] = mip.wall / ours.wall;
}

void BM_Zenfold(benchmark::State& state) {
    const Layout layout = Layout(state.range(0));
    const int tables = int(state.range(1));
    const Move move = Move(state.range(2));
    ZenfoldScene& scene = OurScene(layout);
    const Timing t = RunFrames(state, [&](std::int64_t i) { scene.Frame(i, tables, move); });
    g_timings[{Ours, layout, tables, move}] = t;
    const FrameStatistics& s = scene.screen.GetLastFrameStatistics();
    state.counters["drawn_objects"] = s.ObjectsDrawn;
    state.counters["hidden_objects"] = s.ObjectsHidden;
    state.counters["Mpx_painted"] = double(s.PixelsPainted) / 1e6;
    ReportAgainstPeers(state, t, layout, tables, move);
}

// 100,000 items in the model, 100 tables of them in range: should cost what the 4,800-item scene costs.
void BM_Zenfold_Model100k(benchmark::State& state) {
    static ZenfoldScene scene(Front, 100000);
    const Timing t = RunFrames(state, [&](std::int64_t i) { scene.Frame(i, StandardTables, Pan); });
    auto it = g_timings.find({Ours, Front, StandardTables, Pan});
    const Timing small = it != g_timings.end() ? it->second : TimeFrames(Frames, [&](std::int64_t i) {
        OurScene(Front).Frame(i, StandardTables, Pan);
    });
    state.counters["model_objects"] = double(scene.objects.size());
    state.counters["x_vs_4800"] = t.cpu / small.cpu;
    ReportAgainstPeers(state, t, Front, StandardTables, Pan);
}

// The reference: every shown picture area-averaged exactly into its rectangle, far to near.
void AreaAverage(const QImage& src, const QRect& dest, QImage& target) {
    const int sw = src.width(), sh = src.height(), dw = dest.width(), dh = dest.height();
    const QRect vis = dest.intersected(target.rect());
    if (vis.isEmpty()) return;
    // Per destination column: the source columns it covers and how much of each, in source pixels.
    struct Span {
        int first, last;
        double a, b;  // the covered source interval
        double Weight(int i) const { return std::min(b, i + 1.0) - std::max(a, double(i)); }
    };
    auto spans = [](int srcLen, int dstLen, int from, int to) {
        std::vector<Span> v;
        for (int i = from; i < to; ++i) {
            const double a = double(i) * srcLen / dstLen, b = double(i + 1) * srcLen / dstLen;
            v.push_back({int(std::floor(a)), std::min(int(std::ceil(b)) - 1, srcLen - 1), a, b});
        }
        return v;
    };
    const auto cols = spans(sw, dw, vis.left() - dest.left(), vis.right() + 1 - dest.left());
    const auto rows = spans(sh, dh, vis.top() - dest.top(), vis.bottom() + 1 - dest.top());
    const double area = (double(sw) / dw) * (double(sh) / dh);
    for (std::size_t ry = 0; ry < rows.size(); ++ry) {
        const Span& ys = rows[ry];
        auto* out = reinterpret_cast<std::uint32_t*>(target.scanLine(vis.top() + int(ry))) + vis.left();
        for (std::size_t rx = 0; rx < cols.size(); ++rx) {
            const Span& xs = cols[rx];
            double acc[3] = {0, 0, 0};
            for (int y = ys.first; y <= ys.last; ++y) {
                const double wy = ys.Weight(y);
                const auto* in = reinterpret_cast<const std::uint32_t*>(src.constScanLine(y));
                for (int x = xs.first; x <= xs.last; ++x) {
                    const double w = xs.Weight(x) * wy;
                    const std::uint32_t p = in[x];
                    acc[0] += w * double((p >> 16) & 255u);
                    acc[1] += w * double((p >> 8) & 255u);
                    acc[2] += w * double(p & 255u);
                }
            }
            auto c = [&](double v) { return std::uint32_t(std::clamp(std::lround(v / area), 0L, 255L)); };
            out[rx] = 0xFF000000u | c(acc[0]) << 16 | c(acc[1]) << 8 | c(acc[2]);
        }
    }
}

QImage Reference(Layout layout, std::int64_t frame, int tables, Move move) {
    const World w = MakeWorld(layout, StandardItems);
    std::vector<Visible> visible;
    VisibleItems(w, CameraAt(frame, layout, move), layout, tables, visible);
    QImage out(ScreenW, ScreenH, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::black);
    for (const Visible& v : visible) AreaAverage(Pictures()[std::size_t(w.items[std::size_t(v.index)].picture)], v.rect, out);
    return out;
}

double Psnr(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < ScreenH; ++y) {
        const auto* p = reinterpret_cast<const std::uint32_t*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const std::uint32_t*>(b.constScanLine(y));
        for (int x = 0; x < ScreenW; ++x)
            for (int s = 0; s < 24; s += 8) {
                const double d = double((p[x] >> s) & 255u) - double((q[x] >> s) & 255u);
                sum += d * d;
            }
    }
    const double mse = sum / (double(ScreenW) * ScreenH * 3);
    return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

// Arguments: layout, move. One frame (the twelfth) of each side against the reference, lines left out.
void BM_Quality(benchmark::State& state) {
    const Layout layout = Layout(state.range(0));
    const Move move = Move(state.range(1));
    const std::int64_t frame = 11;
    g_lines = false;
    for (auto _ : state) {
        const QImage reference = Reference(layout, frame, StandardTables, move);
        ZenfoldScene& ours = OurScene(layout);
        ours.Frame(frame - 1, StandardTables, move);  // the frame before, as a moving camera gives
        ours.Frame(frame, StandardTables, move);
        state.counters["psnr_ours"] = Psnr(ours.Image(), reference);
        QgvScene& qgv = SceneFor<QgvScene>(layout);
        qgv.Frame(frame - 1, StandardTables, move);
        qgv.Frame(frame, StandardTables, move);
        state.counters["psnr_qgv"] = Psnr(qgv.frame, reference);
        MipPainterScene& mip = SceneFor<MipPainterScene>(layout);
        mip.Frame(frame, StandardTables, move);
        state.counters["psnr_mip"] = Psnr(mip.frame, reference);
    }
    g_lines = true;
}

void Cases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"between", "tables", "dolly"});
    b->Args({Front, 1, Pan})->Args({Front, 100, Pan})->Args({Front, 100, Dolly});
    b->Args({Between, 100, Pan})->Args({Between, 100, Dolly});
    b->Iterations(Frames)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

BENCHMARK(BM_QGraphicsView)->Apply(Cases);
BENCHMARK(BM_MipmappedQPainter)->Apply(Cases);
BENCHMARK(BM_Zenfold)->Apply(Cases);
BENCHMARK(BM_Zenfold_Model100k)->Iterations(Frames)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_Quality)
    ->ArgNames({"between", "dolly"})
    ->Args({Front, Pan})->Args({Front, Dolly})->Args({Between, Dolly})
    ->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    Toolkit::Application::Initialize(argc, argv);  // one GUI application for the toolkit and the peers
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
