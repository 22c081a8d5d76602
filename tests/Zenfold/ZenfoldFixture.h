#pragma once
// Small helpers for the rendering-library tests: a scene with one camera and a screen that renders
// into bitmaps, objects with recording callbacks, and solid or patterned pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Toolkit/Bitmap.h"
#include "Toolkit/PixelAccess.h"
#include "Zenfold/VxCommonObject.h"
#include "Zenfold/VxControl.h"
#include "Zenfold/VxNearObjectHiidenCamera.h"
#include "Zenfold/VxScene.h"
#include "Zenfold/VxScreen.h"

namespace ZenfoldTest {

using namespace Zenfold;

// A premultiplied picture of one colour (0xAARRGGBB straight).
inline std::shared_ptr<Toolkit::Bitmap> Solid(int w, int h, std::uint32_t argb) {
    auto b = std::make_shared<Toolkit::Bitmap>(w, h, Toolkit::PixelFormat::Format32bppPArgb);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->SetPixel(x, y, Toolkit::Color::FromArgb(argb));
    return b;
}

// A picture whose every pixel differs from its neighbours, so scaling and offsets show.
inline std::shared_ptr<Toolkit::Bitmap> Pattern(int w, int h, std::uint32_t seed, int alpha = 255) {
    auto b = std::make_shared<Toolkit::Bitmap>(w, h, Toolkit::PixelFormat::Format32bppPArgb);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t v = (std::uint32_t(x) * 73856093u) ^ (std::uint32_t(y) * 19349663u) ^ (seed * 83492791u);
            b->SetPixel(x, y, Toolkit::Color::FromArgb(alpha, int(v & 255), int((v >> 8) & 255), int((v >> 16) & 255)));
        }
    return b;
}

// Every pixel of a bitmap as 0xAARRGGBB premultiplied words, row by row.
inline std::vector<std::uint32_t> Pixels(const Toolkit::Bitmap& b) {
    std::vector<std::uint32_t> scratch;
    Toolkit::ConstPixels px = Toolkit::ReadPremultipliedPixels(b, scratch);
    std::vector<std::uint32_t> out;
    out.reserve(std::size_t(px.Width) * px.Height);
    for (int y = 0; y < px.Height; ++y)
        for (int x = 0; x < px.Width; ++x)
            out.push_back(px.Scan0[y * px.Stride + x] | (px.OpaqueStorage ? 0xFF000000u : 0u));
    return out;
}

inline std::uint32_t PixelAt(const Toolkit::Bitmap& b, int x, int y) {
    std::vector<std::uint32_t> scratch;
    Toolkit::ConstPixels px = Toolkit::ReadPremultipliedPixels(b, scratch);
    return px.Scan0[y * px.Stride + x] | (px.OpaqueStorage ? 0xFF000000u : 0u);
}

// One scene, one camera at (0, 0, 0) looking along +Z with focal length 2000 and range 40000, and one
// screen without a window; Render() draws a frame into a W x H bitmap.
class SceneFixture : public ::testing::Test {
protected:
    static constexpr int W = 320;
    static constexpr int H = 240;

    SceneFixture() {
        control.Init(0, nullptr);
        scene.Init(&control);
        camera.Init(&control, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 1, 40000);
        scene.AddCamera(&camera);
        screen.Init(&control, 0, VxRGB(0, 0, 0), nullptr, 3);
        screen.AddCamera(&camera);
    }

    // An object whose callbacks record what they were given and return what the test says.
    struct Probe {
        VxCommonObject object;
        std::vector<PrepareDrawCallBackArgs> draws;
        std::vector<HitTestCallBackArgs> hits;
        std::function<AbstractDrawManagerCollection(PrepareDrawCallBackArgs&)> draw;
        bool accept = false;
    };

    Probe& AddProbe(Vx3DPoint centre, VxSize3D size, int visible = 1) {
        auto p = std::make_unique<Probe>();
        Probe* raw = p.get();
        raw->object.Init(&control, centre, size, visible, raw, scene.GetObjectList().GetCount());
        raw->object.PrepareDrawCallBackDelegate = [raw, this](PrepareDrawCallBackArgs& e) {
            raw->draws.push_back(e);
            drawOrder.push_back(raw);
            return raw->draw ? raw->draw(e) : AbstractDrawManagerCollection();
        };
        raw->object.HitTestCallBackDelegate = [raw](HitTestCallBackArgs& e) {
            raw->hits.push_back(e);
            return raw->accept;
        };
        scene.AddObject(&raw->object);
        probes.push_back(std::move(p));
        return *raw;
    }

    // A probe that draws image into its projected rectangle.
    Probe& AddPicture(Vx3DPoint centre, VxSize3D size, std::shared_ptr<const Toolkit::Bitmap> image) {
        Probe& p = AddProbe(centre, size);
        p.draw = [image](PrepareDrawCallBackArgs& e) {
            AbstractDrawManagerCollection c;
            c.Add(DrawImageManager{image, e.DrawRectangle});
            return c;
        };
        return p;
    }

    std::unique_ptr<Toolkit::Bitmap> Render(int w = W, int h = H) {
        auto frame = std::make_unique<Toolkit::Bitmap>(w, h, Toolkit::PixelFormat::Format32bppPArgb);
        drawOrder.clear();
        screen.RenderTo(*frame);
        return frame;
    }

    VxControl control;
    VxScene scene;
    VxNearObjectHiidenCamera camera;
    VxScreen screen;
    std::vector<std::unique_ptr<Probe>> probes;
    std::vector<Probe*> drawOrder;
};

}  // namespace ZenfoldTest
