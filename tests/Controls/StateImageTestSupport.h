#pragma once
// Shared pieces of the image control tests: solid bitmaps that tell the looks apart, a form to put
// a control on, and a log of the bitmaps each paint chose.
#include <memory>
#include <string>
#include <vector>

#include "Input.h"
#include "Render.h"
#include "TestClock.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Form.h"

namespace ControlsTest {

// The key colour of the test bitmaps: what it covers is see-through.
inline const Toolkit::Color kKey = Toolkit::Color::Magenta();

// A w x h bitmap of one colour with the bottom-right quarter in the key colour, so that its shape
// is an L and the key quarter is outside it.
inline std::shared_ptr<Toolkit::Bitmap> LBitmap(Toolkit::Color color, Toolkit::Color key, int w = 40, int h = 40) {
    auto bitmap = std::make_shared<Toolkit::Bitmap>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bitmap->SetPixel(x, y, (x >= w / 2 && y >= h / 2) ? key : color);
    return bitmap;
}

inline std::shared_ptr<Toolkit::Bitmap> Solid(Toolkit::Color color, int w = 40, int h = 40) {
    auto bitmap = std::make_shared<Toolkit::Bitmap>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bitmap->SetPixel(x, y, color);
    return bitmap;
}

// A shown, borderless form with a focusable sink button-less control to take the focus away.
class FormFixture : public TestSupport::ManualTimeTest {
protected:
    void SetUp() override {
        TestSupport::Input::Reset();
        form.SetFormBorderStyle(Toolkit::FormBorderStyle::None);
        form.SetBounds(100, 100, 200, 120);
        form.SetBackColor(Toolkit::Color::Magenta());
    }
    void TearDown() override { TestSupport::Input::Reset(); }
    void Show() { TestSupport::ShowAndExpose(form); }

    Toolkit::Form form;
};

}  // namespace ControlsTest
