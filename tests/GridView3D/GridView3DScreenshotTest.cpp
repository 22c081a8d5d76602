// Renders a grid view with a known model and checks what a user would see, pixel by pixel.
#include <gtest/gtest.h>

#include <map>

#include "CommonControls/GridView3D/GridView3D.h"
#include "Host/GridModel/AxisLabelPresentArgs.h"
#include "Host/GridModel/GridView3DTableGroup.h"
#include "Host/Media/GeneratedMediaObject.h"
#include "Render.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/ImageAttributes.h"

using CommonControls::GridView3D;
using Toolkit::Color;

namespace {

// Fills each item with its object's colour, through the item's colour matrix.
class SolidItemPresenter : public Host::IGridView3DItemPresenter {
public:
    std::map<const Host::MediaObjectBase*, Color> colours;
    Toolkit::Size GetItemSize(Toolkit::Size proposed) override { return proposed; }
    Toolkit::Rectangle GetThumbnailBounds(Toolkit::Size item) override { return {0, 0, item.Width, item.Height}; }
    void Present(Host::ItemPresentArgs& e) override {
        Toolkit::Bitmap swatch(4, 4);
        {
            auto g = Toolkit::Graphics::FromImage(swatch);
            g->Clear(colours.at(e.Item().MediaObject().get()));
        }
        e.Graphics().DrawImage(swatch, e.Bounds(), 0, 0, 4, 4, Toolkit::GraphicsUnit::Pixel, &e.ImageAttributes());
    }
};

constexpr Color kColumnLabel = Color::FromArgb(0, 0, 255);
constexpr Color kRowLabel = Color::FromArgb(0, 255, 0);

class BandLabelPresenter : public Host::IGridView3DAxisLabelPresenter {
public:
    void PresentX(Host::AxisLabelPresentArgs& e) override {
        e.Graphics().FillRectangle(Toolkit::SolidBrush(kColumnLabel), e.LabelRectangle());
    }
    void PresentY(Host::AxisLabelPresentArgs& e) override {
        e.Graphics().FillRectangle(Toolkit::SolidBrush(kRowLabel), e.LabelRectangle());
    }
};

bool Near(Color a, Color b, int tolerance = 2) {
    return std::abs(a.R() - b.R()) <= tolerance && std::abs(a.G() - b.G()) <= tolerance &&
           std::abs(a.B() - b.B()) <= tolerance;
}

class GridView3DScreenshotTest : public ::testing::Test {
protected:
    static constexpr int W = 640, H = 480;

    void SetUp() override {
        view = std::make_unique<GridView3D>();
        view->SetBounds(0, 0, W, H);
        view->SetMaximumSize({1030, 2000});
        view->SetDisplayableItemCountInXByMaximumWidth(5);  // cells 200 x 200, items 190 x 190

        auto list = view->CreateTableGroupList();
        auto label = std::shared_ptr<Host::GridView3DAxisLabel>(view->CreateAxisLabel(std::make_shared<BandLabelPresenter>()));
        auto& group = list->AddGroup(Host::GridView3DLayout(Host::AxisLayoutInfo::Uniform(3), Host::AxisLayoutInfo::Uniform(2)));
        int n = 0;
        auto addTable = [&](int columns, int rows, int z, Color colour) {
            auto table = view->CreateTable({columns, rows}, {columns, rows}, z, label);
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < columns; ++x) {
                    auto object = Host::GeneratedMediaObject::Create(++n);
                    presenter->colours[object.get()] = colour;
                    table->AddItem(view->CreateItem(object, presenter, {x, y}));
                }
            group.AddTable(std::move(table));
        };
        addTable(2, 1, 0, kFront);
        addTable(3, 2, 1, kDeep);
        model = list;
        view->AttachTableGroupList(model);

        // The front table seen 1:1 with its labels at the top-left corner.
        view->Camera().SetPosition({W * 0.5 - 30, 30 - H * 0.5, -2000});
        view->KeyCursorController().SetTable(model->GetTable(0));
        view->KeyCursorController().InitializeCursor();
    }

    std::unique_ptr<Toolkit::Bitmap> Shot(const char* name) {
        auto shot = TestSupport::RenderControl(*view);
        TestSupport::SaveArtifact(*shot, name);
        return shot;
    }

    static constexpr Color kFront = Color::FromArgb(200, 100, 40);
    static constexpr Color kDeep = Color::FromArgb(40, 180, 220);
    std::shared_ptr<SolidItemPresenter> presenter = std::make_shared<SolidItemPresenter>();
    std::unique_ptr<GridView3D> view;
    std::shared_ptr<Host::GridView3DTableGroupList> model;
};

}  // namespace

TEST_F(GridView3DScreenshotTest, FrontTableLinesLabelsThumbnailsAndKeyCursor) {
    auto shot = Shot("gridview-front");
    const Color grid = view->GridLineColor();

    // Vertical lines at the column boundaries (the cell area starts 30 px in) and at the right edge.
    for (int x : {30, 230, 429}) {
        EXPECT_EQ(shot->GetPixel(x, 150), grid) << "x=" << x;
    }
    // Horizontal lines one pixel below the row boundaries: the first row's top at 30 + 1, and the
    // bottom edge (the last pixel row of the table, 229) + 1.
    for (int y : {31, 230}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(shot->GetPixel(330, y), grid);
    }
    EXPECT_NE(shot->GetPixel(330, 30), grid);

    // Label bands pinned to the top and left edges.
    EXPECT_EQ(shot->GetPixel(100, 15), kColumnLabel);
    EXPECT_EQ(shot->GetPixel(15, 100), kRowLabel);

    // The second thumbnail inside its cell (230..430 x 30..230, 5 px padding), unchanged in colour.
    EXPECT_EQ(shot->GetPixel(330, 130), kFront);
    EXPECT_EQ(shot->GetPixel(236, 36), kFront);
    EXPECT_FALSE(Near(shot->GetPixel(427, 130), kFront)) << "the padding stays free";

    // The key-cursor frame: 2 px inside the first cell's frame rectangle (2, 2, 195, 195). The cursor
    // stands 0.05 behind the table plane, so it is drawn a hair smaller: allow for the filtering.
    const Color frame = view->KeyCursorFrameColor();
    EXPECT_TRUE(Near(shot->GetPixel(32, 130), frame, 8));
    EXPECT_TRUE(Near(shot->GetPixel(130, 32), frame, 8));
    EXPECT_FALSE(Near(shot->GetPixel(40, 130), frame, 8));
}

TEST_F(GridView3DScreenshotTest, DeeperTableIsSmallerAndAtHalfBrightnessBeyondTheLightsFarPlane) {
    auto shot = Shot("gridview-deep");
    // The deeper table stands 2400 from the camera: scale 2000 / 2400, colours halved.
    const double k = 2000.0 / 2400.0;
    auto toScreen = [&](double wx, double wy) {
        const Toolkit::Point3D cam = view->Camera().Position();
        return Toolkit::Point(int(W / 2 + (wx - cam.X) * k), int(H / 2 - (wy - cam.Y) * k));
    };
    const Toolkit::Point centre = toScreen(500, -300);  // cell (2, 1) of the deeper table
    const Color half = Color::FromArgb(kDeep.R() / 2, kDeep.G() / 2, kDeep.B() / 2);
    EXPECT_TRUE(Near(shot->GetPixel(centre.X, centre.Y), half))
        << "got " << int(shot->GetPixel(centre.X, centre.Y).R()) << "," << int(shot->GetPixel(centre.X, centre.Y).G())
        << "," << int(shot->GetPixel(centre.X, centre.Y).B());
    // 190 world pixels drawn about 158 wide: 75 px right of the centre is inside, 90 px is beyond
    // the table's last column.
    EXPECT_TRUE(Near(shot->GetPixel(centre.X + 75, centre.Y), half));
    EXPECT_FALSE(Near(shot->GetPixel(centre.X + 90, centre.Y), half));
}

TEST_F(GridView3DScreenshotTest, LabelBandsStayAtTheWindowEdgesWhileTheTableScrolls) {
    Toolkit::Point3D p = view->Camera().Position();
    p.X += 120;  // the table moves left and up under the bands
    p.Y -= 90;
    view->Camera().SetPosition(p);
    auto shot = Shot("gridview-scrolled");
    EXPECT_EQ(shot->GetPixel(200, 10), kColumnLabel);
    EXPECT_EQ(shot->GetPixel(10, 60), kRowLabel);
    // The front table's second column now starts at 230 - 120 on screen.
    EXPECT_EQ(shot->GetPixel(110, view->GridLineColor() == Color() ? 0 : 100), view->GridLineColor());
}
