// The controls gallery of the demo: F9 over real photos opens it; its image controls are shaped
// by the compiled-in artwork, take clicks inside their shape only, and closing hides the window.
#include <gtest/gtest.h>

#include <filesystem>

#include "BrowserWindow.h"
#include "ControlsGalleryWindow.h"
#include "Input.h"
#include "Render.h"
#include "Toolkit/Graphics.h"
#include "UniqueTempDir.h"

namespace fs = std::filesystem;
namespace Input = TestSupport::Input;
using Toolkit::Keys;

// F9 on the grid view creates the gallery with the browser as its owner. The second half checks
// that Close leaves the object alive, so the second F9 must hand back the same pointer and make it
// visible again instead of building a new window.
TEST(ControlsGalleryTest, F9OverAFolderOfPhotosOpensTheGallery) {
    // Called at the start and at the end so each test begins and leaves with the simulated input
    // reset.
    Input::Reset();
    TestSupport::UniqueTempDir dir{"cc-gallery"};
    fs::create_directories(dir / "photos");
    // Two flat 40x30 pictures make the folder hold photos; their content plays no part in what is
    // checked.
    for (const char* name : {"a.jpg", "b.jpg"}) {
        Toolkit::Bitmap picture(40, 30);
        Toolkit::Graphics::FromImage(picture)->Clear(Toolkit::Color::FromArgb(90, 120, 160));
        picture.Save((dir / "photos" / name).string());
    }
    Demo::BrowserOptions options;
    options.folder = dir / "photos";
    // Loading and folder watching are turned off so nothing runs in the background while the test
    // drives keys.
    options.backgroundLoading = false;
    options.watchFolder = false;
    options.thumbnailCacheRoot = dir / "cache";
    options.clientSize = {800, 600};
    Demo::BrowserWindow window(options);
    TestSupport::ShowAndExpose(window);
    window.LoadLibrary();

    Input::KeyPress(window.GridView(), Keys::F9);
    Demo::ControlsGalleryWindow* gallery = window.Gallery();
    ASSERT_NE(gallery, nullptr);
    EXPECT_TRUE(gallery->Visible());
    EXPECT_EQ(gallery->Owner(), &window);

    gallery->Close();
    EXPECT_FALSE(gallery->IsDisposed()) << "closing hides the gallery";
    EXPECT_FALSE(gallery->Visible());
    Input::KeyPress(window.GridView(), Keys::F9);
    // Pointer equality is the proof that F9 reuses the hidden instance rather than creating
    // another.
    EXPECT_EQ(window.Gallery(), gallery) << "F9 shows the same window again";
    EXPECT_TRUE(gallery->Visible());
    Input::Reset();
}

TEST(ControlsGalleryTest, ImageControlsAreShapedAndClickedInsideTheirShapeOnly) {
    Input::Reset();
    Demo::ControlsGalleryWindow gallery;
    TestSupport::ShowAndExpose(gallery);
    // The rendering is only saved as an artifact for a person to look at; no assertion reads it.
    auto image = TestSupport::RenderControl(gallery);
    TestSupport::SaveArtifact(*image, "demo-controls-gallery");

    ASSERT_EQ(gallery.ImageButtons().size(), 3u);
    // The test takes index 0 to be the round button; the region checks below hold only for that
    // artwork.
    CommonControls::StateImageButton& round = *gallery.ImageButtons()[0];
    ASSERT_NE(round.Region(), nullptr) << "the round artwork gives the button a shape";
    // Region coordinates are the button's own, so (16,16) lies inside the circle and (0,0) is a
    // corner outside it.
    EXPECT_TRUE(round.Region()->IsVisible(16, 16));
    EXPECT_FALSE(round.Region()->IsVisible(0, 0)) << "the corner is outside the circle";
    for (auto* box : gallery.ImageCheckBoxes()) EXPECT_NE(box->Region(), nullptr);
    for (auto* radio : gallery.ImageRadioButtons()) EXPECT_NE(radio->Region(), nullptr);

    // Clicks go where the window system would send them: the corner belongs to the window behind.
    const Toolkit::Point corner = gallery.PointToClient(round.PointToScreen({1, 1}));
    Input::Click(gallery, corner);
    // An empty LastAction shows that the click outside the region triggered no handler of the
    // gallery.
    EXPECT_EQ(gallery.LastAction(), "");
    Input::Click(gallery, gallery.PointToClient(round.PointToScreen({16, 16})));
    EXPECT_EQ(gallery.LastAction(), "丸ボタン 1 をクリック");

    auto& radios = gallery.ImageRadioButtons();
    // (11,11) in the third radio's coordinates is taken to be inside its shape; clicking it must
    // check it and leave the first one unchecked.
    Input::Click(gallery, gallery.PointToClient(radios[2]->PointToScreen({11, 11})));
    EXPECT_TRUE(radios[2]->Checked());
    EXPECT_FALSE(radios[0]->Checked());
    Input::Reset();
}
