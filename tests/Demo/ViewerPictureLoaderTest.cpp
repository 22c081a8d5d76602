// The viewer's picture is decoded off the interface thread: the thumbnail stands in until the full
// picture is ready, results for photos the user has stepped past are dropped, and nothing arrives
// after the loader is gone.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ViewerPictureLoader.h"
#include "Toolkit/Application.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Graphics.h"
#include "support/UniqueTempDir.h"

namespace {

struct Result {
    std::shared_ptr<Toolkit::Bitmap> Picture;
    std::string Error;
};

class ViewerPictureLoaderTest : public ::testing::Test {
protected:
    std::string Photo(const std::string& name, int width, int height) {
        Toolkit::Bitmap picture(width, height);
        {
            auto g = Toolkit::Graphics::FromImage(picture);
            g->Clear(Toolkit::Color::FromArgb(200, 40, 40));
        }
        const std::string path = (folder / name).string();
        picture.Save(path);
        return path;
    }

    // Pumps the loop until the loader has delivered (or given up on) its request.
    static bool Settle(const Demo::ViewerPictureLoader& loader) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (loader.IsLoading() && std::chrono::steady_clock::now() < deadline) {
            Toolkit::Application::DoEvents();
            std::this_thread::yield();
        }
        // Anything queued for a request that no longer counts gets its chance to (wrongly) arrive.
        for (int i = 0; i < 5; ++i) Toolkit::Application::DoEvents();
        return !loader.IsLoading();
    }

    TestSupport::UniqueTempDir folder{"cc-viewer"};
    std::vector<Result> results;
    Demo::ViewerPictureLoader loader{[this](std::shared_ptr<Toolkit::Bitmap> picture, const std::string& error) {
        results.push_back({std::move(picture), error});
    }};
};

TEST_F(ViewerPictureLoaderTest, DeliversThePictureScaledToTheBoxOrWhyItFailed) {
    loader.Request(Photo("big.png", 400, 200), {100, 100});
    EXPECT_TRUE(loader.IsLoading());
    ASSERT_TRUE(Settle(loader));
    ASSERT_EQ(results.size(), 1u);
    ASSERT_NE(results[0].Picture, nullptr) << results[0].Error;
    EXPECT_EQ(results[0].Picture->Width(), 100);
    EXPECT_EQ(results[0].Picture->Height(), 50);

    folder.WriteFile("broken.jpg", "not a picture");
    loader.Request((folder / "broken.jpg").string(), {100, 100});
    ASSERT_TRUE(Settle(loader));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].Picture, nullptr);
    EXPECT_FALSE(results[1].Error.empty());
}

TEST_F(ViewerPictureLoaderTest, OnlyTheLatestRequestIsDelivered) {
    const std::string first = Photo("first.png", 300, 300), second = Photo("second.png", 80, 40);
    // Stepping quickly: the earlier photos' pictures may be decoded, but never shown.
    loader.Request(first, {500, 500});
    loader.Request(first, {500, 500});
    loader.Request(second, {500, 500});
    ASSERT_TRUE(Settle(loader));
    ASSERT_EQ(results.size(), 1u);
    ASSERT_NE(results[0].Picture, nullptr);
    EXPECT_EQ(results[0].Picture->Width(), 80);

    loader.Request(first, {500, 500});
    loader.Cancel();
    EXPECT_FALSE(loader.IsLoading());
    Settle(loader);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(ViewerPictureLoaderTest, NothingArrivesAfterDisposeAndBadRequestsAreRefused) {
    EXPECT_THROW(loader.Request("", {10, 10}), Toolkit::ArgumentException);
    EXPECT_THROW(loader.Request(Photo("p.png", 10, 10), {0, 10}), Toolkit::ArgumentOutOfRangeException);
    loader.Request(Photo("q.png", 50, 50), {100, 100});
    loader.Dispose();
    loader.Dispose();
    EXPECT_FALSE(loader.IsLoading());
    for (int i = 0; i < 5; ++i) Toolkit::Application::DoEvents();
    EXPECT_TRUE(results.empty());
    EXPECT_THROW(loader.Request(Photo("r.png", 10, 10), {10, 10}), Toolkit::InvalidOperationException);
}

}  // namespace
