/*
 * Draws the key cursor as an object in the 3D scene. Create registers the object with PrepareDraw
 * as its draw callback. Cell changes set X and Y through PlaceAtCell, and table changes set Z in
 * OnTableChanged. PrepareDraw paints the frame rectangle onto a transparent bitmap sized from
 * Size(). Placement puts the object at the cell's centre with Y negated: an item area of 100×80
 * and cell (2,1) give X 50+200=250 and Y -(40+80)=-120.
 */
#include "CommonControls/GridView3D/GridView3DZenfoldCursor.h"

#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/GridView3D/GridView3DZenfoldTable.h"
#include "CommonControls/GridView3D/ZenfoldHelper.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/Pen.h"

namespace CommonControls {

namespace {

constexpr Toolkit::Point3D s_defaultPosition{0, 0, 0};
constexpr Toolkit::Size3D s_defaultSize{0, 0, 0};

int Truncate(double value) {
    constexpr double limit = 1073741824.0;  // 2^30
    // The comparison is false only for NaN, which maps to 0. Other values are clamped to ±2^30 and
    // truncated toward zero, so 12.9 becomes 12.
    if (!(value == value)) return 0;
    if (value >= limit) return static_cast<int>(limit);
    if (value <= -limit) return -static_cast<int>(limit);
    return static_cast<int>(value);
}

}  // namespace

GridView3DZenfoldCursor::GridView3DZenfoldCursor(GridView3D& view) : m_context(&view.SceneContext()) {}

// The qualified call runs this class's Dispose: the scene object is released, then the base is
// disposed.
GridView3DZenfoldCursor::~GridView3DZenfoldCursor() { GridView3DZenfoldCursor::Dispose(); }

void GridView3DZenfoldCursor::Create() {
    CreateZenfoldObject(m_context->Scene(), std::any(this), s_defaultPosition, s_defaultSize,
                        [this](Zenfold::PrepareDrawCallBackArgs& e) { return PrepareDraw(e); });
}

void GridView3DZenfoldCursor::Dispose() {
    ReleaseZenfoldObject();
    Host::GridView3DCursor::Dispose();
}

void GridView3DZenfoldCursor::PlaceAtCell() {
    // Without a scene object, the position stays as it is.
    if (!ZenfoldObject()) return;
    const Toolkit::SizeD cell = m_context->ItemAreaSize();
    const Toolkit::Point cellPosition = PhysicalPosition();
    SetPosition({cell.Width / 2 + cell.Width * cellPosition.X, -(cell.Height / 2 + cell.Height * cellPosition.Y),
                 Position().Z});
}

void GridView3DZenfoldCursor::OnPhysicalPositionChanged(Toolkit::EventArgs& e) {
    // The cursor is repositioned before the base raises its event.
    PlaceAtCell();
    Host::GridView3DCursor::OnPhysicalPositionChanged(e);
}

void GridView3DZenfoldCursor::OnTableChanged() {
    Host::GridView3DTable* table = Table();
    if (!table) return;
    // The table's current depth: the controller may have moved it away from its home depth.
    const auto* zenfoldTable = dynamic_cast<const GridView3DZenfoldTable*>(table);
    const double tableZ = zenfoldTable ? zenfoldTable->Position().Z
                                       : m_context->Settings()->DistanceBetweenTables() * table->PhysicalZPosition();
    Toolkit::Point3D position = Position();
    // Z lies halfway from the table's depth toward the item distance.
    position.Z = tableZ + GridView3DZenfoldTable::DistanceToItem() * 0.5;
    SetPosition(position);
}

Zenfold::AbstractDrawManagerCollection GridView3DZenfoldCursor::PrepareDraw(Zenfold::PrepareDrawCallBackArgs& e) {
    const Toolkit::Size3D size = Size();
    const int width = Truncate(size.X);
    const int height = Truncate(size.Y);
    // A zero or negative size yields an empty collection and no bitmap.
    if (width <= 0 || height <= 0) return Zenfold::AbstractDrawManagerCollection::Empty();

    auto bitmap = std::make_shared<Toolkit::Bitmap>(width, height, Toolkit::PixelFormat::Format32bppArgb);
    {
        std::unique_ptr<Toolkit::Graphics> graphics = Toolkit::Graphics::FromImage(*bitmap);
        graphics->Clear(Toolkit::Color::Transparent());
        if (m_frameWidth > 0) {
            Toolkit::Pen pen(m_frameColor, static_cast<float>(m_frameWidth));
            // Inset alignment keeps the pen's width inside m_frameRectangle.
            pen.SetAlignment(Toolkit::PenAlignment::Inset);
            graphics->DrawRectangle(pen, m_frameRectangle);
        }
        // The graphics are disposed inside the block, before the bitmap is handed on.
        graphics->Dispose();
    }
    Zenfold::AbstractDrawManagerCollection result;
    result.Add(Zenfold::DrawImageManager{std::move(bitmap), e.DrawRectangle});
    return result;
}

}  // namespace CommonControls
