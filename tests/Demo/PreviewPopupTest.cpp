// The hover preview opens with the grid's thumbnail and swaps in a picture sharp at its own size,
// made on the thumbnail pool.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "PhotoLibrary/Media/FileMediaObject.h"
#include "PhotoLibrary/Thumbnails/ThumbnailLoader.h"
#include "PreviewPopup.h"
#include "Toolkit/Application.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Graphics.h"
#include "support/Render.h"

namespace {

namespace fs = std::filesystem;

class PreviewPopupTest : public ::testing::Test {
protected:
    PreviewPopupTest() {
        std::random_device rd;
        folder = fs::temp_directory_path() / ("cc-preview-" + std::to_string(rd()));
        fs::create_directories(folder);
        PhotoLibrary::ThumbnailLoaderOptions options;
        options.ThreadCount = 0;  // work runs in RunPending, results arrive through the UI queue
        options.CacheRoot = folder / "thumbnails";
        loader = PhotoLibrary::ThumbnailLoader::Create(options);
    }
    ~PreviewPopupTest() override {
        popup.reset();
        loader->Dispose();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    Host::MediaObjectPtr Photo(const std::string& name, int width, int height) {
        Toolkit::Bitmap picture(width, height);
        {
            auto g = Toolkit::Graphics::FromImage(picture);
            g->Clear(Toolkit::Color::FromArgb(60, 120, 180));
        }
        const fs::path path = folder / name;
        picture.Save(path.string());
        return PhotoLibrary::FileMediaObject::Create(path.string(), std::chrono::system_clock::now(), fs::file_size(path),
                                                     loader->SourceFactory());
    }
    void RunLoader() {
        loader->RunPending();
        Toolkit::Application::DoEvents();
    }

    fs::path folder;
    std::shared_ptr<PhotoLibrary::ThumbnailLoader> loader;
    std::unique_ptr<Demo::PreviewPopup> popup = std::make_unique<Demo::PreviewPopup>();
};

}  // namespace

TEST_F(PreviewPopupTest, ShowsTheThumbnailThenTheSharpPicture) {
    auto photo = Photo("wide.jpg", 1600, 1200);
    photo->ThumbnailSource()->RequestThumbnail();  // the grid has shown it
    RunLoader();
    ASSERT_NE(photo->ThumbnailSource()->CurrentThumbnail(), nullptr);

    popup->SetPictureLoader(loader);
    popup->ShowFor(photo, {100, 100, 60, 45});
    ASSERT_NE(popup->Picture(), nullptr);
    EXPECT_EQ(popup->Picture()->GetSize(), Toolkit::Size(256, 192));
    EXPECT_FALSE(popup->ShowsSharpPicture());
    const Toolkit::Size size = popup->ClientSize();

    RunLoader();
    ASSERT_TRUE(popup->ShowsSharpPicture());
    // At least as many pixels as the picture box shows: never enlarged.
    EXPECT_GE(popup->Picture()->Width(), Demo::PreviewPopup::PictureBox);
    EXPECT_EQ(popup->Picture()->GetSize(), Toolkit::Size(512, 384));
    EXPECT_EQ(popup->ClientSize(), size);  // same aspect, same popup
    EXPECT_EQ(loader->MemoryCache().Get(PhotoLibrary::ThumbnailLoader::KeyOf(photo->PathText()))->Width(), 256);
    TestSupport::SaveArtifact(*TestSupport::RenderControl(*popup), "demo-preview-sharp");

    // Shown again for the same object: the sharp picture stays, nothing is asked again.
    popup->ShowFor(photo, {120, 100, 60, 45});
    EXPECT_TRUE(popup->ShowsSharpPicture());
    EXPECT_EQ(loader->RunPending(), 0u);
}

TEST_F(PreviewPopupTest, ALatePictureOfAnotherObjectIsNotShown) {
    auto first = Photo("first.jpg", 1600, 1200);
    auto second = Photo("second.jpg", 1200, 1600);
    popup->SetPictureLoader(loader);
    popup->ShowFor(first, {100, 100, 60, 45});
    popup->ShowFor(second, {100, 200, 60, 45});  // the pointer moved on before the first arrived
    RunLoader();
    ASSERT_TRUE(popup->ShowsSharpPicture());
    EXPECT_EQ(popup->Object(), second);
    EXPECT_EQ(popup->Picture()->GetSize(), Toolkit::Size(384, 512));

    // Hidden before the picture arrives: it stays hidden and empty.
    popup->ShowFor(first, {100, 100, 60, 45});
    popup->HidePreview();
    RunLoader();
    EXPECT_FALSE(popup->Visible());
    EXPECT_EQ(popup->Picture(), nullptr);
    // Without a loader the thumbnail (here: none yet) stays.
    Demo::PreviewPopup plain;
    plain.ShowFor(second, {100, 100, 60, 45});
    EXPECT_FALSE(plain.ShowsSharpPicture());
    plain.HidePreview();
}
