// Scenes, objects and cameras coming and going, the camera's settings, the image cache and the back
// image.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "Toolkit/Exceptions.h"
#include "Zenfold/MipCache.h"
#include "UniqueTempDir.h"
#include "ZenfoldFixture.h"

namespace ZenfoldTest {
namespace {

using Toolkit::Rectangle;

class LifecycleTest : public SceneFixture {};

// The scene's object list must shrink and close up whichever way an object leaves: Dispose,
// destruction, RemoveAllObjects or joining another scene.
TEST_F(LifecycleTest, ObjectsLeaveTheSceneHoweverTheyGo) {
    Probe& a = AddProbe({0, 0, 2000}, {10, 10});
    Probe& b = AddProbe({0, 0, 2000}, {10, 10});
    Probe& c = AddProbe({0, 0, 2000}, {10, 10});
    VxObjectList& list = scene.GetObjectList();
    ASSERT_EQ(list.GetCount(), 3);
    // Probes are listed in order of addition, so b sits at index 1, and each probe's object
    // carries the probe itself as user data.
    EXPECT_EQ(list.GetAt(1), &b.object);
    EXPECT_EQ(b.object.GetUserDataAs<Probe*>(), &b);

    b.object.Dispose();
    // The second Dispose must neither throw nor remove a further entry, so the count below is
    // still 2.
    b.object.Dispose();  // idempotent
    EXPECT_EQ(list.GetCount(), 2);
    // c moves up from index 2 to index 1: the list closes the gap instead of leaving an empty
    // slot.
    EXPECT_EQ(list.GetAt(1), &c.object);
    EXPECT_EQ(b.object.GetScene(), nullptr);
    // A disposed object cannot rejoin a scene; index 2 below is now one past the end.
    EXPECT_THROW(scene.AddObject(&b.object), Toolkit::ObjectDisposedException);
    EXPECT_THROW(list.GetAt(2), Toolkit::ArgumentOutOfRangeException);

    {
        VxCommonObject temporary;
        temporary.Init(&control, {0, 0, 2000}, {10, 10}, 1, nullptr, list.GetCount());
        scene.AddObject(&temporary);
        EXPECT_EQ(list.GetCount(), 3);
    }  // destroyed without Dispose
    // Leaving the block destroyed temporary without Dispose, and the count fell from 3 back to 2,
    // so destruction alone takes an object out of its scene.
    EXPECT_EQ(list.GetCount(), 2);
    Render();
    // One frame asks a and c once each, 2 calls in all, and never reaches the destroyed object.
    EXPECT_EQ(a.draws.size() + c.draws.size(), 2u);

    scene.RemoveAllObjects();
    EXPECT_EQ(list.GetCount(), 0);
    // RemoveAllObjects detaches every object, so each reports no scene.
    EXPECT_EQ(a.object.GetScene(), nullptr);
    Render();
    EXPECT_EQ(a.draws.size(), 1u) << "removed objects are not drawn";
    scene.AddObject(&a.object);  // and may come back
    Render();
    // The re-added object is asked again, taking its count from 1 to 2.
    EXPECT_EQ(a.draws.size(), 2u);

    VxScene other;
    other.Init(&control);
    other.AddObject(&a.object);  // an object is in one scene at a time
    // Joining other moves a out of this list, whose count drops from 1 to 0.
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(other.GetObjectList().GetCount(), 1);
    other.Dispose();
    // Disposing a scene detaches the objects still in it.
    EXPECT_EQ(a.object.GetScene(), nullptr);
}

// Owners are asked far to near, so far (5000) runs before doomed (3000) and destroys it; the frame
// must then skip doomed and still reach near (2000).
TEST_F(LifecycleTest, ObjectsRemovedByACallbackMidFrameAreNotDrawn) {
    Probe& far = AddProbe({0, 0, 5000}, {10, 10});
    // Held by unique_ptr so that far's callback can destroy it with reset.
    auto doomed = std::make_unique<VxCommonObject>();
    int doomedDraws = 0;
    doomed->Init(&control, {0, 0, 3000}, {10, 10}, 1, nullptr, 1);
    doomed->PrepareDrawCallBackDelegate = [&](PrepareDrawCallBackArgs&) {
        ++doomedDraws;
        return AbstractDrawManagerCollection();
    };
    scene.AddObject(doomed.get());
    Probe& near = AddProbe({0, 0, 2000}, {10, 10});
    far.draw = [&](PrepareDrawCallBackArgs&) {
        doomed.reset();  // destroyed outright while the frame still holds it
        return AbstractDrawManagerCollection();
    };
    Render();
    EXPECT_EQ(doomedDraws, 0);
    EXPECT_EQ(near.draws.size(), 1u);
    // Only far and near remain listed: the destroyed object left the list during the frame.
    EXPECT_EQ(scene.GetObjectList().GetCount(), 2);
}

// Defaults: looking along +z with +y up and +x as the third axis, focal length 2000 in property 0,
// range 40000 and near hiding off.
TEST_F(LifecycleTest, CameraDefaultsAndSettings) {
    Vx3DPoint look, up, third;
    camera.GetCameraDirection(look, up, third);
    EXPECT_EQ(look, Vx3DPoint(0, 0, 1));
    EXPECT_EQ(up, Vx3DPoint(0, 1, 0));
    EXPECT_EQ(third, Vx3DPoint(1, 0, 0));
    EXPECT_EQ(camera.GetTransProperty(0), 2000.0);
    EXPECT_EQ(camera.GetRange(), 40000u);
    EXPECT_FALSE(camera.GetObjectHidden());

    camera.SetCameraDirection({0, 0, 5}, {0, 3, 0});
    camera.GetCameraDirection(look, up, third);
    // (0,0,5) and (0,3,0) come back scaled to unit length.
    EXPECT_EQ(look, Vx3DPoint(0, 0, 1)) << "directions are kept as unit vectors";

    camera.SetTransProperty(0, 1500.0);
    EXPECT_EQ(camera.GetTransProperty(0), 1500.0);
    // Zero, negative and NaN focal lengths are each rejected naming "value", and the 1500 set
    // before stays in place.
    for (double bad : {0.0, -1.0, std::nan("")}) {
        SCOPED_TRACE(bad);
        try {
            camera.SetTransProperty(0, bad);
            ADD_FAILURE() << "accepted";
        } catch (const Toolkit::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "value");
        }
        EXPECT_EQ(camera.GetTransProperty(0), 1500.0);
    }
    // Other property indices accept any value, even a negative one, and an index never set (8)
    // reads 0.
    camera.SetTransProperty(7, -3.5);
    EXPECT_EQ(camera.GetTransProperty(7), -3.5);
    EXPECT_EQ(camera.GetTransProperty(8), 0.0);

    try {
        VxNearObjectHiidenCamera c;
        // A null control is rejected with ArgumentNullException naming "control".
        c.Init(nullptr, {}, {}, {}, 1, 1);
        ADD_FAILURE() << "accepted a null control";
    } catch (const Toolkit::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "control");
    }
}

TEST_F(LifecycleTest, ADisposedCameraLeavesOnlyTheBackground) {
    AddPicture({0, 0, 2000}, {100, 100}, Solid(4, 4, 0xFFFFFFFFu));
    screen.SetBackColor(VxRGB(0, 0, 255));
    // The white picture covers the centre while the camera lives.
    EXPECT_EQ(PixelAt(*Render(), 160, 120), 0xFFFFFFFFu);
    camera.Dispose();
    EXPECT_EQ(screen.GetCamera(), nullptr);
    // With the camera disposed the screen has none, and the centre shows only the blue back
    // colour, read back as ARGB 0xFF0000FF.
    EXPECT_EQ(PixelAt(*Render(), 160, 120), 0xFF0000FFu);
    camera.Update();  // no screens any more: nothing to do
    // Updating the scene after its camera is gone must not fail either.
    scene.Update();
}

class ImageCacheTest : public SceneFixture {};

TEST_F(ImageCacheTest, PicturesChangedInPlaceAreDrawnAnew) {
    // Premultiplied pictures are read in place; straight ARGB ones through a copy converted once per
    // change. Drawn halved (from a scaled copy) and at their own size (from level 0), twice each, so
    // that the copies kept for a steady size are made too.
    for (Toolkit::PixelFormat format : {Toolkit::PixelFormat::Format32bppPArgb, Toolkit::PixelFormat::Format32bppArgb})
        for (double side : {32.0, 64.0}) {
            SCOPED_TRACE(testing::Message() << "format " << int(format) << ", drawn " << side);
            // Drops the previous case's probes so that each case draws only its own picture.
            probes.clear();
            // The same bitmap object is repainted in place below, so anything derived from it must
            // notice the change of pixels rather than of identity.
            auto picture = std::make_shared<Toolkit::Bitmap>(64, 64, format);
            auto paint = [&](Toolkit::Color c) {
                for (int y = 0; y < 64; ++y)
                    for (int x = 0; x < 64; ++x) picture->SetPixel(x, y, c);
            };
            paint(Toolkit::Color::FromArgb(255, 255, 0, 0));
            AddPicture({0, 0, 2000}, {side, side}, picture);
            // The first frame makes the copies; the next one draws from them.
            Render();
            EXPECT_EQ(PixelAt(*Render(), 160, 120), 0xFFFF0000u);
            paint(Toolkit::Color::FromArgb(255, 0, 255, 0));
            EXPECT_EQ(PixelAt(*Render(), 160, 120), 0xFF00FF00u) << "a stale copy was drawn";
            // Checked twice: once on the first frame after the change, once on a steady frame that
            // reuses the fresh copy.
            EXPECT_EQ(PixelAt(*Render(), 160, 120), 0xFF00FF00u) << "a stale copy was drawn";
        }
}

// Each 128x128 picture is drawn at 30x30, which keeps levels 1 and 2: (64*64 + 32*32)*4 = 20480
// bytes, so the limit of 3*20480 + 1024 = 62464 holds three pictures' levels plus slack.
TEST_F(ImageCacheTest, EntriesGoWithTheirBitmapsAndStayWithinTheLimit) {
    std::vector<std::shared_ptr<Toolkit::Bitmap>> pictures;
    // Blue rises by 20 per picture (0 to 220), so the twelve bitmaps differ.
    for (int i = 0; i < 12; ++i) pictures.push_back(Solid(128, 128, 0xFF000000u | std::uint32_t(i * 20)));
    std::size_t shown = 0;
    Probe& p = AddProbe({0, 0, 2000}, {30, 30});
    p.draw = [&](PrepareDrawCallBackArgs& e) {
        AbstractDrawManagerCollection c;
        // Draws whichever picture shown selects into the whole rectangle, so each frame brings a
        // new bitmap into the cache.
        c.Add(DrawImageManager{pictures[shown], e.DrawRectangle});
        return c;
    };
    const std::size_t perPicture = (64 * 64 + 32 * 32) * 4;  // levels 1 and 2
    screen.SetImageCacheLimit(3 * perPicture + 1024);
    for (shown = 0; shown < pictures.size(); ++shown) {
        SCOPED_TRACE(shown);
        Render();
        EXPECT_LE(screen.GetImageCacheUsage(), screen.GetImageCacheLimit());
        // After every frame the usage stays within the limit yet still holds at least the current
        // picture's levels.
        EXPECT_GE(screen.GetImageCacheUsage(), perPicture);
    }
    EXPECT_LE(screen.GetImageCacheEntryCount(), 4u);
    p.draw = nullptr;
    pictures.clear();  // the bitmaps die
    Render();
    // Once nothing draws the pictures and their bitmaps are destroyed, a single frame empties the
    // cache to zero entries and zero bytes.
    EXPECT_EQ(screen.GetImageCacheEntryCount(), 0u);
    EXPECT_EQ(screen.GetImageCacheUsage(), 0u);
}

// The 256x200 picture halves per level (128x100, 64x50, ... 8x6); the level chosen is the smallest
// whose width and height both reach the request, e.g. 64x51 skips 64x50 for 128x100, and requests
// above the picture get level 0.
TEST(MipCacheTest, DrawsFromTheSmallestLevelAtOrAboveTheSize) {
    auto picture = ZenfoldTest::Solid(256, 200, 0xFF808080u);
    MipCache cache;
    struct Case {
        int w, h, expectW, expectH;
    };
    const Case cases[] = {
        {256, 200, 256, 200}, {300, 300, 256, 200}, {129, 10, 256, 200}, {128, 100, 128, 100},
        {100, 80, 128, 100},  {65, 50, 128, 100},   {64, 50, 64, 50},    {64, 51, 128, 100},
        {5, 3, 8, 6},         {1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Raster::Source s = cache.Select(picture, c.w, c.h);
        EXPECT_EQ(s.Width, c.expectW);
        EXPECT_EQ(s.Height, c.expectH);
    }
}

class BackImageTest : public SceneFixture {
protected:
    // Builds a path inside the scratch directory that this fixture owns.
    std::string Temp(const char* name) { return (scratch / name).string(); }
    TestSupport::UniqueTempDir scratch{"cc-zenfold"};
};

TEST_F(BackImageTest, ImageIsStretchedBehindTheSceneAndBadFilesAreIgnored) {
    const std::string good = Temp("zenfold-back.png");
    Solid(3, 2, 0xFF00FF00u)->Save(good);
    const std::string corrupt = Temp("zenfold-corrupt.png");
    // A file that starts with the PNG signature but holds no picture, so only decoding can reject
    // it.
    std::ofstream(corrupt, std::ios::binary) << "\x89PNG\r\n\x1a\n this is not a picture";
    AddPicture({0, 0, 2000}, {20, 20}, Solid(2, 2, 0xFFFFFFFFu));

    EXPECT_TRUE(screen.SetBackImage(good.c_str(), 1));
    EXPECT_EQ(screen.GetBackImagePath(), good);
    auto frame = Render();
    EXPECT_EQ(PixelAt(*frame, 0, 0), 0xFF00FF00u);
    // Both corners are green: the 3x2 image is stretched over the whole W x H frame.
    EXPECT_EQ(PixelAt(*frame, W - 1, H - 1), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(*frame, 160, 120), 0xFFFFFFFFu) << "the scene lies over it";

    // A missing file and a corrupt one each return false and leave the previous image and its path
    // in place.
    for (const std::string& bad : {Temp("zenfold-missing.png"), corrupt}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(screen.SetBackImage(bad.c_str(), 1));
        EXPECT_EQ(screen.GetBackImagePath(), good);
        EXPECT_EQ(PixelAt(*Render(), 0, 0), 0xFF00FF00u);
    }
    EXPECT_TRUE(screen.SetBackImage("", 1));
    // An empty path clears the image, and the frame behind the scene turns black.
    EXPECT_EQ(PixelAt(*Render(), 0, 0), 0xFF000000u);
    EXPECT_TRUE(screen.SetBackImage(good.c_str(), 1));
    // A null path clears it too, and the stored path reads as empty.
    EXPECT_TRUE(screen.SetBackImage(nullptr, 1));
    EXPECT_EQ(screen.GetBackImagePath(), "");
    EXPECT_EQ(PixelAt(*Render(), 0, 0), 0xFF000000u);
    // Removes the two files written into the scratch directory.
    std::remove(good.c_str());
    std::remove(corrupt.c_str());
}

}  // namespace
}  // namespace ZenfoldTest
