#pragma once
// Drawing fixtures for the graphics tests: a white canvas a test draws on, and colours compared
// within a tolerance per channel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Graphics.h"

namespace TestSupport {

// A white 32 bpp canvas of w × h, drawn on by `draw`.
inline std::unique_ptr<Toolkit::Bitmap> RenderOnWhite(int w, int h, const std::function<void(Toolkit::Graphics&)>& draw) {
    auto canvas = std::make_unique<Toolkit::Bitmap>(w, h, Toolkit::PixelFormat::Format32bppRgb);
    auto g = Toolkit::Graphics::FromImage(*canvas);
    g->Clear(Toolkit::Color::White());
    draw(*g);
    return canvas;
}

inline void ExpectColorNear(Toolkit::Color actual, Toolkit::Color expected, int tolerance) {
    EXPECT_LE(std::abs(actual.A() - expected.A()), tolerance) << "A " << int(actual.A()) << " vs " << int(expected.A());
    EXPECT_LE(std::abs(actual.R() - expected.R()), tolerance) << "R " << int(actual.R()) << " vs " << int(expected.R());
    EXPECT_LE(std::abs(actual.G() - expected.G()), tolerance) << "G " << int(actual.G()) << " vs " << int(expected.G());
    EXPECT_LE(std::abs(actual.B() - expected.B()), tolerance) << "B " << int(actual.B()) << " vs " << int(expected.B());
}

}  // namespace TestSupport
