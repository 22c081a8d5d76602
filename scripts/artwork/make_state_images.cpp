// Draws the library's default artwork of the image buttons, check boxes and radio buttons into
// CommonControls/Resources/Images/StateImages/ (run: cc_make_artwork <that folder>). The PNGs are
// committed; this program only remakes them.
//
// Every picture is drawn on the key colour kKey (the background colour the control gets), with
// smooth edges blended into it, so that the shape traced from the picture sits on that colour
// without a fringe.
#include <cstdio>
#include <functional>
#include <string>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Graphics.h"

using namespace Toolkit;

namespace {

const Color kKey = Color::FromArgb(52, 61, 82);

struct Look {
    Color top, bottom, rim, mark;
    int shift;  // pressed pictures move their face one pixel down
};

Color Mix(Color a, Color b, double t) {
    auto m = [t](int x, int y) { return int(x + (y - x) * t + 0.5); };
    return Color::FromArgb(m(a.R(), b.R()), m(a.G(), b.G()), m(a.B(), b.B()));
}

// The looks of the states, from the normal face.
Look LookFor(const std::string& state) {
    const Color face1 = Color::FromArgb(236, 240, 246), face2 = Color::FromArgb(168, 180, 200);
    const Color rim = Color::FromArgb(24, 30, 44), mark = Color::FromArgb(40, 96, 200);
    if (state == "mouseon") return {Color::FromArgb(255, 255, 255), Color::FromArgb(150, 200, 250), Color::FromArgb(30, 90, 180), mark, 0};
    if (state == "push") return {Color::FromArgb(120, 136, 160), Color::FromArgb(200, 210, 226), rim, mark, 1};
    if (state == "focused") return {face1, face2, Color::FromArgb(250, 200, 60), mark, 0};
    if (state == "disabled") return {Mix(face1, kKey, 0.5), Mix(face2, kKey, 0.5), Mix(rim, kKey, 0.5), Mix(mark, kKey, 0.6), 0};
    return {face1, face2, rim, mark, 0};
}

void Save(Bitmap& bitmap, const std::string& folder, const std::string& name) {
    const std::string path = folder + "/" + name + ".png";
    bitmap.Save(path);
    std::printf("%s\n", path.c_str());
}

void Draw(const std::string& folder, const std::string& name, int size, const std::function<void(Graphics&, const Look&)>& paint,
          const std::string& state) {
    Bitmap bitmap(size, size, PixelFormat::Format24bppRgb);
    auto g = Graphics::FromImage(bitmap);
    g->Clear(kKey);
    g->SetSmoothingMode(SmoothingMode::AntiAlias);
    paint(*g, LookFor(state));
    g->Dispose();
    Save(bitmap, folder, name + "_" + state);
}

// A round push button, 32 pixels.
void RoundButton(Graphics& g, const Look& look) {
    const float s = 32;
    g.FillEllipse(SolidBrush(look.rim), RectangleF(1, 1, s - 2, s - 2));
    g.FillEllipse(LinearGradientBrush(Rectangle(0, 2 + look.shift, 32, 28), look.top, look.bottom, LinearGradientMode::Vertical),
                  RectangleF(2.5f, 2.5f + look.shift, s - 5, s - 5 - look.shift));
    // A soft highlight on the upper half.
    g.FillEllipse(SolidBrush(Color::FromArgb(90, 255, 255, 255)), RectangleF(8, 5 + look.shift, 16, 9));
}

// A rounded check box, 22 pixels; `checked` adds the tick.
void CheckFace(Graphics& g, const Look& look, bool checked) {
    g.FillRectangle(SolidBrush(look.rim), Rectangle(1, 1, 20, 20));
    g.FillRectangle(LinearGradientBrush(Rectangle(0, 2, 22, 18), look.top, look.bottom, LinearGradientMode::Vertical),
                    Rectangle(2, 2 + look.shift, 18, 18 - look.shift));
    if (checked) {
        Pen tick(look.mark, 3.0f);
        g.DrawLines(tick, {Point{5, 11 + look.shift}, Point{9, 15 + look.shift}, Point{16, 6 + look.shift}});
    }
}

// A radio button, 22 pixels; `selected` adds the dot.
void RadioFace(Graphics& g, const Look& look, bool selected) {
    g.FillEllipse(SolidBrush(look.rim), RectangleF(1, 1, 20, 20));
    g.FillEllipse(LinearGradientBrush(Rectangle(0, 2, 22, 18), look.top, look.bottom, LinearGradientMode::Vertical),
                  RectangleF(2.5f, 2.5f + look.shift, 17, 17 - look.shift));
    if (selected) g.FillEllipse(SolidBrush(look.mark), RectangleF(6.5f, 6.5f + look.shift, 9, 9));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (const char* state : {"normal", "push", "mouseon", "focused", "disabled"}) {
        Draw(folder, "round", 32, RoundButton, state);
        Draw(folder, "radio", 22, [](Graphics& g, const Look& l) { RadioFace(g, l, false); }, state);
        Draw(folder, "radio_selected", 22, [](Graphics& g, const Look& l) { RadioFace(g, l, true); }, state);
        Draw(folder, "check", 22, [](Graphics& g, const Look& l) { CheckFace(g, l, false); }, state);
        Draw(folder, "check_checked", 22, [](Graphics& g, const Look& l) { CheckFace(g, l, true); }, state);
    }
    return 0;
}
