// The browser's information window (F7) on the sub-window frame: opened over the browser with the
// library's counts, hidden (not closed) by its close button, shown again by F7.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "BrowserWindow.h"
#include "Host/GridModel/GridView3DTableGroupList.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Brush.h"
#include "Toolkit/Graphics.h"
#include "support/Input.h"
#include "support/Render.h"
#include "support/TestClock.h"

namespace {

namespace fs = std::filesystem;
namespace Input = TestSupport::Input;
using Toolkit::Keys;

// Each instance creates its own directory under the system temp path, named by a random number.
// The directory is removed with everything in it when the instance is destroyed. The error_code
// overload keeps a failed removal from throwing out of the destructor.
class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        m_path = fs::temp_directory_path() / ("cc-info-" + std::to_string(rd()));
        fs::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

// A photo-like picture: a sky, a horizon and a sun, different for each index.
void WritePhoto(const fs::path& path, int index) {
    Toolkit::Bitmap picture(320, 240);
    auto g = Toolkit::Graphics::FromImage(picture);
    // % binds tighter than +, so index 3 gives red 90+60=150 and blue 220-45=175. The sun's x is
    // 40+111%220=151, so every index gives a different picture.
    g->Clear(Toolkit::Color::FromArgb(90 + index * 20 % 120, 150, 220 - index * 15 % 90));
    g->FillRectangle(Toolkit::SolidBrush(Toolkit::Color::FromArgb(60, 110 + index * 9 % 80, 50)), Toolkit::Rectangle(0, 150, 320, 90));
    g->FillEllipse(Toolkit::SolidBrush(Toolkit::Color::FromArgb(250, 220, 120)),
                   Toolkit::RectangleF(float(40 + index * 37 % 220), 40.0f, 50.0f, 50.0f));
    // The drawing context is released before saving, so all drawing is finished when the bitmap is
    // written.
    g.reset();
    picture.Save(path.string());
}

// TearDown destroys the window before resetting input. The two folders are declared before the
// window, so they are destroyed after it and the window never outlives its photo and cache
// folders.
class FolderInfoWindowTest : public TestSupport::ManualTimeTest {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override {
        window.reset();
        Input::Reset();
    }

    TempFolder photos;
    TempFolder cache;
    std::unique_ptr<Demo::BrowserWindow> window;
};

}  // namespace

TEST_F(FolderInfoWindowTest, F7ShowsTheCountsOverTheBrowserAndCloseOnlyHidesIt) {
    // Nine files, photo0.jpg to photo8.jpg, which is the count the info window must report.
    for (int i = 0; i < 9; ++i) WritePhoto(photos.Path() / ("photo" + std::to_string(i) + ".jpg"), i);
    Demo::BrowserOptions options;
    options.folder = photos.Path();
    options.backgroundLoading = false;
    options.thumbnailCacheRoot = cache.Path();
    options.clientSize = {900, 600};
    options.watchFolder = false;
    window = std::make_unique<Demo::BrowserWindow>(options);
    // A manual start position at (0,0) gives the browser known bounds, so the expected centred
    // location can be computed from Bounds.
    window->SetStartPosition(Toolkit::FormStartPosition::Manual);
    window->SetLocation({0, 0});
    TestSupport::ShowAndExpose(*window);
    window->LoadLibrary();

    Input::KeyPress(window->GridView(), Keys::F7);
    Demo::FolderInfoWindow* info = window->InfoWindow();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->Visible());
    EXPECT_EQ(info->Owner(), window.get());
    EXPECT_EQ(info->Info().photos, 9);
    EXPECT_EQ(info->Info().folder, photos.Path().string());
    const Toolkit::Rectangle owner = window->Bounds();
    // Integer centring over the owner's bounds: an owner at (0,0) of size 900x600 with a 300x200
    // window gives (300,200), and odd differences round down.
    EXPECT_EQ(info->Location(), Toolkit::Point(owner.X + (owner.Width - info->Width()) / 2,
                                               owner.Y + (owner.Height - info->Height()) / 2));

    // The browser with the window over it, as the user sees them.
    auto screen = TestSupport::RenderControl(*window);
    {
        auto g = Toolkit::Graphics::FromImage(*screen);
        // RenderControl renders each window on its own, so the info window is drawn at its offset
        // from the owner's origin to make one composed screen.
        g->DrawImage(*TestSupport::RenderControl(*info), info->Location().X - owner.X, info->Location().Y - owner.Y);
    }
    TestSupport::SaveArtifact(*screen, "demo-info-window");

    // The close button's client rectangle is taken in screen coordinates. A point 10,11 inside it
    // is then converted to the info window's client coordinates for Click.
    const Toolkit::Rectangle close = info->CloseButton->RectangleToScreen(info->CloseButton->ClientRectangle());
    Input::Click(*info, info->PointToClient({close.X + 10, close.Y + 11}));
    EXPECT_FALSE(info->IsDisposed());
    EXPECT_FALSE(info->Visible());

    Input::KeyPress(window->GridView(), Keys::F7);
    EXPECT_EQ(window->InfoWindow(), info);
    EXPECT_TRUE(info->Visible());
}
