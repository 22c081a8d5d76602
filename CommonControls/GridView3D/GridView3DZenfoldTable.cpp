/*
 * Adapts a host grid table to the renderer. It owns the table's scene object, keeps the table's
 * items and group separator placed relative to it, and draws the grid lines and axis labels on
 * each frame. Create registers the table first and then creates and places each item and the
 * separator. Resize, ItemsInserted, SetPosition, SetSize and SetVisible carry every change over to
 * the items and the separator that already have scene objects. The table's depth is
 * DistanceBetweenTables times its physical Z; items sit s_distanceToItem in front of it and the
 * separator sits s_distanceToSeparator from it. PrepareDraw builds a Frame of screen measures,
 * picks the table light's colour matrix for the current distance, and adds the lines and the label
 * bitmaps.
 */
#include "CommonControls/GridView3D/GridView3DZenfoldTable.h"

#include <algorithm>
#include <cmath>

#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/GridView3D/GridView3DZenfoldGroupSeparator.h"
#include "CommonControls/GridView3D/GridView3DZenfoldItem.h"
#include "CommonControls/GridView3D/ViewLight.h"
#include "CommonControls/GridView3D/ZenfoldHelper.h"
#include "Host/Media/InternalMetadataClassNames.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Graphics.h"

namespace CommonControls {

namespace {

// Truncates toward zero like a plain cast, but a value beyond the screen's reach (a table right in
// front of the camera) saturates instead of overflowing, and NaN becomes 0.
int Truncate(double value) {
    constexpr double limit = 1073741824.0;  // 2^30, the renderer's own coordinate bound
    // NaN is the only value that is not equal to itself, so this test catches it.
    if (!(value == value)) return 0;
    if (value >= limit) return static_cast<int>(limit);
    if (value <= -limit) return -static_cast<int>(limit);
    return static_cast<int>(value);
}

// Walks the boundaries 0..count of one axis and emits the screen position of each boundary that
// starts a new logical position (and of the far edge), from the first on screen to the last.
template <typename Emit>
void WalkLineBoundaries(const Host::AxisLayoutInfo& axis, int count, double cell, double scale, int origin, int last,
                        int extent, Emit&& emit) {
    // Holds the logical position of the last boundary emitted. A later boundary whose logical
    // position equals it is skipped, so cells that share one logical position get no line between
    // them.
    int remembered = 0;
    for (int i = 0; i <= count; ++i) {
        long long position;
        if (i < count) {
            const int logical = axis.GetLogicalPosition(i);
            if (logical == remembered && i > 0) continue;
            remembered = logical;
            // Computed in long long so that adding origin cannot overflow. Example: cell 100,
            // scale 0.5, origin 20 puts boundary 3 at 20 + 150 = 170.
            position = static_cast<long long>(Truncate(cell * i * scale)) + origin;
        } else {
            // The far edge uses the caller's precomputed edge (the cell area's right or bottom)
            // instead of being recomputed.
            position = last;
        }
        // Boundaries left of or above the screen are skipped; the first one at or past the extent
        // ends the walk, because positions grow with i.
        if (position < 0) continue;
        if (position >= extent) break;
        emit(static_cast<int>(position));
    }
}

const Toolkit::ColorMatrix& IdentityMatrix() {
    static const Toolkit::ColorMatrix identity;
    return identity;
}

}  // namespace

// ---- Frame ----

double GridView3DZenfoldTable::Frame::Scale() const {
    const double width = WorldWidth();
    // Screen pixels per world unit, or 0 when the world width is not positive. Example: a
    // 500-pixel-wide projection of a 1000-unit table gives 0.5.
    return width > 0 ? DrawRectangle.Width / width : 0.0;
}

// The cell area begins past the Y-axis label column, converted to pixels. Example: LabelWidth 30
// at scale 0.5 adds 15.
int GridView3DZenfoldTable::Frame::CellAreaLeft() const { return DrawRectangle.Left() + Truncate(LabelWidth * Scale()); }

int GridView3DZenfoldTable::Frame::CellAreaTop() const { return DrawRectangle.Top() + Truncate(LabelHeight * Scale()); }

// ---- life ----

namespace {
GridView3D* RequireView(GridView3D* view) {
    // This throws before the member initialiser dereferences the view.
    if (!view) throw Toolkit::ArgumentNullException("view");
    return view;
}
}  // namespace

GridView3DZenfoldTable::GridView3DZenfoldTable(GridView3D* view, Toolkit::Size logicalSize, Toolkit::Size physicalSize,
                                               int physicalZPositon, std::shared_ptr<Host::GridView3DAxisLabel> axisLabel)
    : Host::GridView3DTable(logicalSize, physicalSize, physicalZPositon, std::move(axisLabel)), m_context(&RequireView(view)->SceneContext()) {}

GridView3DZenfoldTable::~GridView3DZenfoldTable() { GridView3DZenfoldTable::Dispose(); }

void GridView3DZenfoldTable::Create() {
    // The table is created at its home position and layout size with a draw callback only, so a
    // pick never returns the table itself.
    CreateZenfoldObject(m_context->Scene(), std::any(this), HomePosition(), LayoutSize(),
                        [this](Zenfold::PrepareDrawCallBackArgs& e) { return PrepareDraw(e); });
    // The table promises to paint only inside its bounds.
    ZenfoldObject()->SetPaintHint(Zenfold::VxPaintHint::InsideBounds);
    // The base's visible flag is set to match the new object, which starts visible.
    Host::GridView3DTable::SetVisible(true);

    // Items are created only after the table object exists, because GetItemPosition takes their
    // depth from the table object's Z.
    for (const auto& item : Items()) {
        if (GridView3DZenfoldItem* zenfoldItem = ZenfoldItemOf(item.get())) {
            zenfoldItem->Create();
            zenfoldItem->SetPosition(GetItemPosition(*zenfoldItem));
        }
    }
    if (GridView3DZenfoldGroupSeparator* separator = ZenfoldSeparator()) {
        separator->Create();
        PlaceSeparator(*separator);
    }
}

void GridView3DZenfoldTable::Resize() {
    // Without a table object only the items are resized.
    if (ZenfoldObject()) {
        GridView3DZenfoldObject::SetSize(LayoutSize());
        GridView3DZenfoldObject::SetPosition(HomePosition());
    }

    // Every item takes the view's current item size, whether or not the table has an object.
    const Toolkit::Size3D itemSize = m_context->ItemSize();
    for (const auto& item : Items()) {
        if (GridView3DZenfoldItem* zenfoldItem = ZenfoldItemOf(item.get())) {
            zenfoldItem->SetSize(itemSize);
            zenfoldItem->SetPosition(GetItemPosition(*zenfoldItem));
        }
        // The picture was made for the old size.
        if (const Host::MediaObjectPtr& mediaObject = item->MediaObject())
            mediaObject->RemoveMetadata(Host::InternalMetadataClassNames::GridView3DItemVisualCache);
    }

    // The separator is positioned and sized directly, and its visibility is left as it is, unlike
    // PlaceSeparator.
    if (GridView3DZenfoldGroupSeparator* separator = ZenfoldSeparator(); separator && separator->ZenfoldObject()) {
        Toolkit::Point3D position = Position();
        position.Z += s_distanceToSeparator;
        separator->SetPosition(position);
        separator->SetSize(Size());
    }
}

void GridView3DZenfoldTable::ItemsInserted(const std::vector<Host::GridView3DItem*>& items) {
    // Before Create, the new items get no scene objects here.
    if (!ZenfoldObject()) return;
    const Toolkit::Size3D oldSize = GridView3DZenfoldObject::Size();
    const Toolkit::Size3D newSize = LayoutSize();
    if (newSize.Y != oldSize.Y) {
        Toolkit::Point3D at = GridView3DZenfoldObject::Position();
        // Example: the height grows from 300 to 400, so the centre drops by 50 and the top edge
        // stays at 0 + 150 = -50 + 200 = 150.
        at.Y -= (newSize.Y - oldSize.Y) / 2;  // the centre moves by half the growth: the top edge stays
        GridView3DZenfoldObject::SetSize(newSize);
        GridView3DZenfoldObject::SetPosition(at);
        if (GridView3DZenfoldGroupSeparator* separator = ZenfoldSeparator(); separator && separator->ZenfoldObject())
            PlaceSeparator(*separator);
    }
    // New items take the table's visibility, so items inserted into a hidden table stay hidden.
    const bool visible = Visible();
    for (Host::GridView3DItem* item : items) {
        if (GridView3DZenfoldItem* zenfoldItem = ZenfoldItemOf(item)) {
            zenfoldItem->Create();
            zenfoldItem->SetVisible(visible);
        }
    }
    // Every item that has a scene object is put back at its cell's position, old items as well as
    // new ones.
    for (const auto& item : Items()) {
        GridView3DZenfoldItem* zenfoldItem = ZenfoldItemOf(item.get());
        if (zenfoldItem && zenfoldItem->ZenfoldObject()) zenfoldItem->SetPosition(GetItemPosition(*zenfoldItem));
    }
}

void GridView3DZenfoldTable::Dispose() {
    // Only the table's own scene object is released here; the base Dispose runs afterwards.
    ReleaseZenfoldObject();
    Host::GridView3DTable::Dispose();
}

// ---- geometry of the table ----

Toolkit::Size3D GridView3DZenfoldTable::LayoutSize() const {
    // Example: cell 100 x 120, 4 x 3 cells, Y label width 30 and X label height 20 give 430 x 380.
    const Toolkit::SizeD cell = m_context->ItemAreaSize();
    return {cell.Width * PhysicalSize().Width + m_context->Settings()->AxisYLabelWidth(),
            cell.Height * PhysicalSize().Height + m_context->Settings()->AxisXLabelHeight(), Thickness()};
}

Toolkit::Point3D GridView3DZenfoldTable::HomePosition() const {
    const Toolkit::Size3D size = LayoutSize();
    // The centre is chosen so that the cell area starts at X 0 and Y 0, with the label column at
    // -labelWidth..0 and the label row at 0..labelHeight above it. Example: 430 x 380 with labels
    // 30 and 20 gives a centre of (185, -170).
    return {size.X / 2 - m_context->Settings()->AxisYLabelWidth(), m_context->Settings()->AxisXLabelHeight() - size.Y / 2,
            m_context->Settings()->DistanceBetweenTables() * PhysicalZPosition()};
}

Toolkit::Point3D GridView3DZenfoldTable::GetItemPosition(const Host::GridView3DItem& item) const {
    return GetItemPosition(item.PhysicalPosition());
}

Toolkit::Point3D GridView3DZenfoldTable::GetItemPosition(Toolkit::Point physicalPosition) const {
    const Toolkit::SizeD cell = m_context->ItemAreaSize();
    // The cell centre, with Y negative as rows go down. Example: cell 100 x 120 at position (2, 1)
    // gives (250, -180). The depth follows the table's current Z.
    return {cell.Width / 2 + cell.Width * physicalPosition.X, -(cell.Height / 2 + cell.Height * physicalPosition.Y),
            Position().Z + s_distanceToItem};
}

Toolkit::Point3D GridView3DZenfoldTable::Position() const {
    // Before Create the home position is reported.
    return ZenfoldObject() ? GridView3DZenfoldObject::Position() : HomePosition();
}

void GridView3DZenfoldTable::SetPosition(const Toolkit::Point3D& value) {
    if (!ZenfoldObject()) return;
    // The displacement is taken before the move, since Position reads the object afterwards.
    const Toolkit::Vector3D displacement = value - Position();
    GridView3DZenfoldObject::SetPosition(value);
    // A zero displacement leaves items and separator where they are.
    if (displacement == Toolkit::Vector3D()) return;

    // By displacement, not to their home cells: a magnified item stays magnified relative to the table.
    for (const auto& item : Items()) {
        GridView3DZenfoldItem* zenfoldItem = ZenfoldItemOf(item.get());
        // Only items that have scene objects are moved.
        if (zenfoldItem && zenfoldItem->ZenfoldObject()) zenfoldItem->SetPosition(zenfoldItem->Position() + displacement);
    }
    if (GridView3DZenfoldGroupSeparator* separator = ZenfoldSeparator(); separator && separator->ZenfoldObject())
        separator->SetPosition(separator->Position() + displacement);
}

Toolkit::Size3D GridView3DZenfoldTable::Size() const {
    // Before Create the layout size is reported.
    if (!ZenfoldObject()) return LayoutSize();
    const Toolkit::Size3D size = GridView3DZenfoldObject::Size();
    // Z is always the table's Thickness, whatever depth the object holds.
    return {size.X, size.Y, Thickness()};
}

void GridView3DZenfoldTable::SetSize(const Toolkit::Size3D& value) {
    if (!ZenfoldObject()) return;
    // Resizing reaches the separator too, but the items keep their size.
    GridView3DZenfoldObject::SetSize(value);
    if (GridView3DZenfoldGroupSeparator* separator = ZenfoldSeparator(); separator && separator->ZenfoldObject())
        separator->SetSize(value);
}

bool GridView3DZenfoldTable::Visible() const {
    return ZenfoldObject() ? GridView3DZenfoldObject::Visible() : Host::GridView3DTable::Visible();
}

void GridView3DZenfoldTable::SetVisible(bool value) {
    // The base flag is updated even without an object, so Visible reports it before Create.
    Host::GridView3DTable::SetVisible(value);
    if (!ZenfoldObject()) return;
    GridView3DZenfoldObject::SetVisible(value);
    for (const auto& item : Items())
        if (GridView3DZenfoldItem* zenfoldItem = ZenfoldItemOf(item.get())) zenfoldItem->SetVisible(value);
    if (GridView3DZenfoldGroupSeparator* separator = ZenfoldSeparator()) separator->SetVisible(value);
}

void GridView3DZenfoldTable::SetSeparator(std::unique_ptr<Host::GridView3DGroupSeparator> separator) {
    auto* zenfoldSeparator = dynamic_cast<GridView3DZenfoldGroupSeparator*>(separator.get());
    // Only a Zenfold separator that already has a scene object is placed before ownership passes
    // to the base.
    if (zenfoldSeparator && zenfoldSeparator->ZenfoldObject()) PlaceSeparator(*zenfoldSeparator);
    Host::GridView3DTable::SetSeparator(std::move(separator));
}

GridView3DZenfoldItem* GridView3DZenfoldTable::ZenfoldItemOf(Host::GridView3DItem* item) const {
    // Null for an item that is not a GridView3DZenfoldItem; callers skip those items.
    return dynamic_cast<GridView3DZenfoldItem*>(item);
}

GridView3DZenfoldGroupSeparator* GridView3DZenfoldTable::ZenfoldSeparator() const {
    return dynamic_cast<GridView3DZenfoldGroupSeparator*>(Separator());
}

void GridView3DZenfoldTable::PlaceSeparator(GridView3DZenfoldGroupSeparator& separator) const {
    // Position, size and visibility are all taken from the table.
    Toolkit::Point3D position = Position();
    position.Z += s_distanceToSeparator;
    separator.SetPosition(position);
    separator.SetSize(Size());
    separator.SetVisible(Visible());
}

// ---- drawing ----

GridView3DZenfoldTable::Frame GridView3DZenfoldTable::MakeFrame(const Zenfold::PrepareDrawCallBackArgs& e) const {
    Frame frame;
    frame.DrawRectangle = e.DrawRectangle;
    frame.ScreenSize = e.ScreenSize;
    frame.CellSize = m_context->ItemAreaSize();
    frame.LabelWidth = m_context->Settings()->AxisYLabelWidth();
    frame.LabelHeight = m_context->Settings()->AxisXLabelHeight();
    frame.Columns = PhysicalSize().Width;
    frame.Rows = PhysicalSize().Height;
    return frame;
}

Zenfold::AbstractDrawManagerCollection GridView3DZenfoldTable::PrepareDraw(Zenfold::PrepareDrawCallBackArgs& e) {
    const Frame frame = MakeFrame(e);
    // Nothing is drawn when the world width is zero, negative or NaN, or when the screen is empty.
    if (!(frame.WorldWidth() > 0) || frame.ScreenSize.Width <= 0 || frame.ScreenSize.Height <= 0)
        return Zenfold::AbstractDrawManagerCollection::Empty();

    const GridView3DSettings& settings = *m_context->Settings();
    const std::shared_ptr<ViewLight>& light = settings.TableLight();
    // With no table light, or no matrix for this distance, the identity matrix is used.
    const ViewLight::MatrixPtr matrix = light ? light->GetColorAdjustmentMatrix(e.DistanceToCamera) : nullptr;
    const Toolkit::ColorMatrix& m = matrix ? *matrix : IdentityMatrix();
    const Toolkit::Color gridLineColor = settings.GridLineColor();

    Zenfold::AbstractDrawManagerCollection result;
    // Grid lines get the light-adjusted colour, while the label presenter receives the raw colour
    // together with the matrix.
    AddGridLines(result, frame, Layout(), AdjustColor(gridLineColor, m));
    AddAxisLabels(result, frame, e.DistanceToCamera, m, gridLineColor);
    return result;
}

Toolkit::Color GridView3DZenfoldTable::AdjustColor(Toolkit::Color color, const Toolkit::ColorMatrix& m) {
    // The colour is a row vector times a 5 x 5 matrix whose row 4 is a translation scaled by 255.
    // Example: identity leaves the colour unchanged, and m(4, j) = 0.1 adds 25.5 to channel j.
    const double in[4] = {double(color.R()), double(color.G()), double(color.B()), double(color.A())};
    int out[4];
    for (int j = 0; j < 4; ++j) {
        const double value = in[0] * m(0, j) + in[1] * m(1, j) + in[2] * m(2, j) + in[3] * m(3, j) + 255.0 * m(4, j);
        float channel = static_cast<float>(value);
        // Each channel is clamped to 0..255 and then truncated to int.
        if (!(channel >= 0.0f)) channel = 0.0f;  // also NaN
        if (channel > 255.0f) channel = 255.0f;
        out[j] = static_cast<int>(channel);
    }
    // out holds R, G, B, A in that order, hence the reordering for FromArgb.
    return Toolkit::Color::FromArgb(out[3], out[0], out[1], out[2]);
}

void GridView3DZenfoldTable::AddGridLines(Zenfold::AbstractDrawManagerCollection& out, const Frame& frame,
                                          const Host::GridView3DLayout& layout, Toolkit::Color color) {
    const double k = frame.Scale();
    const int left = frame.CellAreaLeft();
    const int right = frame.CellAreaRight();
    const int top = frame.CellAreaTop();
    const int bottom = frame.CellAreaBottom();
    const int width = frame.ScreenSize.Width;
    const int height = frame.ScreenSize.Height;
    // The reservation allows at most one line per column or screen pixel on each axis, plus the
    // two far edges.
    out.Reserve(out.Count() + static_cast<std::size_t>(std::min(frame.Columns, width)) +
                static_cast<std::size_t>(std::min(frame.Rows, height)) + 2);

    // Vertical lines end one pixel below the clipped bottom.
    const int y0 = top < 0 ? 0 : top;
    // Example: bottom 700 on a 600-pixel screen clamps to 599, so y1 = 600.
    const int y1 = (bottom >= height ? height - 1 : bottom) + 1;
    // Vertical lines walk the X axis from the cell area's left edge, and the far edge comes at its
    // right edge.
    WalkLineBoundaries(layout.XAxisLayoutInfo(), frame.Columns, frame.CellSize.Width, k, left, right, width,
                       [&](int x) { out.Add(Zenfold::DrawLineManager{color, {x, y0}, {x, y1}}); });

    // Horizontal lines lie one pixel below their boundary.
    const int x0 = left < 0 ? 0 : left;
    // x1 is clipped the same way as y1, one pixel past the last visible column.
    const int x1 = (right >= width ? width - 1 : right) + 1;
    WalkLineBoundaries(layout.YAxisLayoutInfo(), frame.Rows, frame.CellSize.Height, k, top, bottom, height,
                       [&](int y) { out.Add(Zenfold::DrawLineManager{color, {x0, y + 1}, {x1, y + 1}}); });
}

bool GridView3DZenfoldTable::AxisLabelsVisible(double distance, double focalLength, int visibleCount,
                                               double distanceBetweenTables) {
    // Labels show only in front of the camera and nearer than the focal length plus visibleCount
    // table distances. Example: focal length 1000, count 3, spacing 200 gives a limit of 1600.
    return distance > 0 && distance < focalLength + visibleCount * distanceBetweenTables;
}

int GridView3DZenfoldTable::LabelBandPosition(int screenExtent, double focalLength, double distance, int projectedStart,
                                              int projectedEnd, int thickness) {
    // Example: extent 600, focal length 1000, distance 2000 gives 300 - 150 = 150. At a distance
    // equal to the focal length the result is 0.
    int position = screenExtent / 2 - Truncate(screenExtent * 0.5 * focalLength / distance);
    if (position <= projectedStart) position = projectedStart;
    // The sum is computed in long long; the band is then pulled back so that it ends at
    // projectedEnd.
    if (static_cast<long long>(position) + thickness > projectedEnd) position = projectedEnd - thickness;
    return position;
}

void GridView3DZenfoldTable::CollectLabelRuns(const Host::AxisLayoutInfo& axis, int count, double scaledCell,
                                              int bandStart, int bandEnd, int screenExtent, std::vector<LabelRun>& out) {
    // An empty axis yields no runs, and GetLogicalPosition(0) is never read.
    if (count <= 0) return;
    int start = 0;
    int current = axis.GetLogicalPosition(0);
    // i == count flushes the final run, whose logical position does not matter.
    for (int i = 1; i <= count; ++i) {
        int logical = current;
        if (i < count) {
            logical = axis.GetLogicalPosition(i);
            if (logical == current) continue;
        }
        const int runLogical = current;
        const long long first = static_cast<long long>(bandStart) + Truncate(scaledCell * start);
        // A run covers the pixels from its start boundary to one before the next boundary.
        // Example: scaledCell 50, bandStart 10, cells 2..4 give pixels 110..209.
        const long long last = static_cast<long long>(bandStart) + Truncate(scaledCell * i) - 1;
        start = i;
        current = logical;
        // Runs wholly before the screen are skipped; the first run that starts past the screen
        // ends the collection.
        if (last < 0) continue;
        if (first > screenExtent) break;
        long long length = last - first + 1;
        // The last label stops one pixel short of the band's end.
        if (first + length >= bandEnd) length = bandEnd - 1 - first;
        out.push_back({runLogical, static_cast<int>(first), static_cast<int>(length)});
    }
}

void GridView3DZenfoldTable::AddAxisLabels(Zenfold::AbstractDrawManagerCollection& out, const Frame& frame,
                                           double distance, const Toolkit::ColorMatrix& matrix,
                                           Toolkit::Color gridLineColor) {
    Host::GridView3DAxisLabel* label = AxisLabel();
    // Without a label presenter no labels are drawn.
    if (!label) return;
    const double focalLength = m_context->Camera()->FocalLength();
    if (!AxisLabelsVisible(distance, focalLength, m_context->Settings()->AxisLabelVisibleCount(), m_context->Settings()->DistanceBetweenTables()))
        return;

    const double k = frame.Scale();
    const Toolkit::SizeD scaledCell(frame.CellSize.Width * k, frame.CellSize.Height * k);
    // Label thickness and width in pixels, both truncated toward zero.
    const int lh = Truncate(frame.LabelHeight * k);
    const int lw = Truncate(frame.LabelWidth * k);
    const Toolkit::Rectangle& p = frame.DrawRectangle;
    const Toolkit::Size screen = frame.ScreenSize;
    const Toolkit::Rectangle screenRect(0, 0, screen.Width, screen.Height);
    const Host::GridView3DLayout& layout = Layout();

    // Each band gets one bitmap only as large as its visible part; the drawing surface is translated
    // so that the presenter draws in screen coordinates.
    auto drawBand = [&](const Toolkit::Rectangle& band, bool columns) {
        const Toolkit::Rectangle visible = Toolkit::Rectangle::Intersect(band, screenRect);
        if (visible.Width <= 0 || visible.Height <= 0) return;
        // m_labelRuns is shared scratch space, cleared before each band's runs are collected.
        m_labelRuns.clear();
        if (columns)
            CollectLabelRuns(layout.XAxisLayoutInfo(), frame.Columns, scaledCell.Width, band.X, band.Right(),
                             screen.Width, m_labelRuns);
        else
            CollectLabelRuns(layout.YAxisLayoutInfo(), frame.Rows, scaledCell.Height, band.Y, band.Bottom(),
                             screen.Height, m_labelRuns);
        // A band with no run on screen gets no bitmap.
        if (m_labelRuns.empty()) return;

        auto bitmap = std::make_shared<Toolkit::Bitmap>(visible.Width, visible.Height, Toolkit::PixelFormat::Format32bppArgb);
        {
            std::unique_ptr<Toolkit::Graphics> graphics = Toolkit::Graphics::FromImage(*bitmap);
            // The shift equals minus the visible left and top. Example: band X 120 shifts by -120,
            // so screen X 120 lands on bitmap X 0. Band X -40 shifts by 0, since the visible part
            // starts at screen 0.
            graphics->TranslateTransform(static_cast<float>(std::min(-band.X, 0)), static_cast<float>(std::min(-band.Y, 0)));
            for (const LabelRun& run : m_labelRuns) {
                const Toolkit::Rectangle rect = columns ? Toolkit::Rectangle(run.Start, band.Y, run.Length, lh)
                                                        : Toolkit::Rectangle(band.X, run.Start, lw, run.Length);
                // A run stands for one logical position, so it is passed as both the first and the
                // last index.
                Host::AxisLabelPresentArgs args(*graphics, rect, scaledCell, layout, run.LogicalIndex, run.LogicalIndex,
                                                PhysicalZPosition(), GroupIndex(), *this, matrix, gridLineColor);
                if (columns)
                    label->PresentX(args);
                else
                    label->PresentY(args);
            }
            graphics->Dispose();
        }
        // The bitmap is drawn at the visible rectangle, whose size matches the bitmap's.
        out.Add(Zenfold::DrawImageManager{std::move(bitmap), visible});
    };

    if (frame.Columns > 0) {
        const int top = LabelBandPosition(screen.Height, focalLength, distance, p.Top(), p.Bottom(), lh);
        // The column-label band starts past the Y label column and spans the rest of the projected
        // width, with its top from LabelBandPosition.
        drawBand(Toolkit::Rectangle(p.X + lw, top, p.Width - lw, lh), true);
    }
    if (frame.Rows > 0) {
        const int left = LabelBandPosition(screen.Width, focalLength, distance, p.Left(), p.Right(), lw);
        // The row-label band starts below the X label row and spans the rest of the projected
        // height, with its left edge from LabelBandPosition.
        drawBand(Toolkit::Rectangle(left, p.Y + lh, lw, p.Height - lh), false);
    }
}

}  // namespace CommonControls
