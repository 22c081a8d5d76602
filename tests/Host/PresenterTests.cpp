/*
 * Renders items, axis labels and separators through the presenters into small bitmaps and checks
 * pixels against the presenters' own colour constants. Render follows the grid view's path: an
 * item wrapping a generated media object gets state flags, one ColorMatrix goes both into an
 * ImageAttributes and into ItemPresentArgs, and the presenter draws into a 120 by 120 bitmap.
 * Colour checks go through Near, because drawing and tinting can shift channels by a few units,
 * while geometry checks are exact.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Host/GridModel/GridView3DItem.h"
#include "Host/GridModel/HeadlessGridView3D.h"
#include "Host/GridModel/ItemPresentArgs.h"
#include "Host/Media/GeneratedMediaObject.h"
#include "Host/Presenters/AxisLabelPresenter.h"
#include "Host/Presenters/ColorTint.h"
#include "Host/Presenters/SeparatorPresenter.h"
#include "Host/Presenters/ThumbnailItemPresenter.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/ImageAttributes.h"

using Host::ItemStates;
using Host::ThumbnailItemPresenter;
using Toolkit::Color;
using Toolkit::Rectangle;

namespace {

// Sets red, green and blue to 0.5 on the diagonal and leaves the rest of the default matrix as it
// is; a pixel of 200, 100, 50 becomes 100, 50, 25.
Toolkit::ColorMatrix HalfBrightness() {
    Toolkit::ColorMatrix m;
    for (int i = 0; i < 3; ++i) m(i, i) = 0.5f;
    return m;
}

// Compares only red, green and blue, each within the tolerance, and ignores alpha. With the
// default of 6, channels of 100 and 106 count as near, while 100 and 107 do not.
bool Near(Color a, Color b, int tolerance = 6) {
    return std::abs(a.R() - b.R()) <= tolerance && std::abs(a.G() - b.G()) <= tolerance && std::abs(a.B() - b.B()) <= tolerance;
}

// Renders one item the way the grid view does: into a bitmap of the item's size.
std::unique_ptr<Toolkit::Bitmap> Render(ThumbnailItemPresenter& presenter, int states,
                                        const Toolkit::ColorMatrix& matrix = Toolkit::ColorMatrix()) {
    // The bitmap and the bounds handed to Present are both 120 by 120 at the origin, so pixel
    // coordinates in the tests are item coordinates.
    auto bitmap = std::make_unique<Toolkit::Bitmap>(120, 120);
    // Every render uses media object 4, so differences between renders come only from the states
    // and the matrix.
    Host::GridView3DItem item(Host::GeneratedMediaObject::Create(4), nullptr, {0, 0});
    item.SetStates(states);
    Toolkit::ImageAttributes attributes;
    // The matrix is given twice, inside the attributes and directly in the args;
    // ColourMatrixTintsCardAndPicture checks that both the card and the picture come out tinted.
    attributes.SetColorMatrix(matrix);
    auto g = Toolkit::Graphics::FromImage(*bitmap);
    Host::ItemPresentArgs args(item, *g, {0, 0, 120, 120}, attributes, matrix);
    presenter.Present(args);
    // The graphics is disposed while the bitmap it was made from is still alive; the bitmap is
    // then handed to the caller.
    g->Dispose();
    return bitmap;
}

}  // namespace

TEST(ThumbnailItemPresenterTest, StatesLookClearlyDifferent) {
    ThumbnailItemPresenter presenter;
    // With the caption off, the bottom strip holds no text that could touch the sampled pixels.
    presenter.SetShowCaption(false);
    auto normal = Render(presenter, ItemStates::Normal);
    auto selected = Render(presenter, ItemStates::Normal | ItemStates::Selected);
    auto target = Render(presenter, ItemStates::Normal | ItemStates::CommandTarget);
    auto both = Render(presenter, ItemStates::Normal | ItemStates::Selected | ItemStates::CommandTarget);

    // Column 1 lies on the left border at mid height; column 117 near the top right corner is
    // where the command-target mark shows in the checks below.
    const int edge = 1, corner = 117;
    EXPECT_TRUE(Near(normal->GetPixel(edge, 60), ThumbnailItemPresenter::NormalBackground));
    EXPECT_TRUE(Near(selected->GetPixel(edge, 60), ThumbnailItemPresenter::SelectedBorder));
    EXPECT_TRUE(Near(normal->GetPixel(corner, 2), ThumbnailItemPresenter::NormalBackground));
    EXPECT_TRUE(Near(target->GetPixel(corner, 2), ThumbnailItemPresenter::CommandTargetMark));
    // With both states the mark and the selected border both show, so one state does not hide the
    // other.
    EXPECT_TRUE(Near(both->GetPixel(corner, 2), ThumbnailItemPresenter::CommandTargetMark));
    EXPECT_TRUE(Near(both->GetPixel(edge, 60), ThumbnailItemPresenter::SelectedBorder));
    // The thumbnail itself fills the middle.
    EXPECT_FALSE(Near(normal->GetPixel(60, 60), ThumbnailItemPresenter::NormalBackground, 20));
}

TEST(ThumbnailItemPresenterTest, ColourMatrixTintsCardAndPicture) {
    ThumbnailItemPresenter presenter;
    presenter.SetShowCaption(false);
    auto plain = Render(presenter, ItemStates::Normal);
    auto dark = Render(presenter, ItemStates::Normal, HalfBrightness());
    // One point is on the card edge and one is in the picture; both must come out darkened.
    for (auto [x, y] : {std::pair{1, 60}, std::pair{60, 60}}) {
        SCOPED_TRACE(x);
        Color p = plain->GetPixel(x, y), d = dark->GetPixel(x, y);
        // Half brightness should halve each checked channel within 3; for example, a plain red of
        // 180 expects a dark red near 90. Blue is not compared.
        EXPECT_NEAR(d.R(), p.R() / 2, 3);
        EXPECT_NEAR(d.G(), p.G() / 2, 3);
    }
}

TEST(ThumbnailItemPresenterTest, GeometryKeepsSizesAndAspect) {
    ThumbnailItemPresenter presenter;
    // GetItemSize keeps a size as given and clamps a negative width to 0.
    EXPECT_EQ(presenter.GetItemSize({190, 190}), Toolkit::Size(190, 190));
    EXPECT_EQ(presenter.GetItemSize({-3, 10}), Toolkit::Size(0, 10));
    Rectangle bounds = presenter.GetThumbnailBounds({190, 190});
    EXPECT_GT(bounds.X, 0);
    EXPECT_LT(bounds.Bottom(), 190 - presenter.CaptionHeight(190));  // a caption strip below the picture
    // Even an empty item gives a thumbnail width that is not negative.
    EXPECT_GE(presenter.GetThumbnailBounds({0, 0}).Width, 0);

    struct Case {
        Toolkit::Size picture;
        Rectangle bounds, expected;
    };
    // FitInto keeps the picture's aspect and centres it in the bounds. 200 by 100 into 100 by 100
    // becomes 100 by 50 at y 25. 100 by 200 into the box at 10, 10 becomes 50 by 100 at x 10 + 25
    // = 35. A square into 100 by 60 becomes 60 by 60 at x 20. A zero-width picture collapses to an
    // empty rectangle at the box centre, 50, 30.
    const Case cases[] = {
        {{200, 100}, {0, 0, 100, 100}, {0, 25, 100, 50}},
        {{100, 200}, {10, 10, 100, 100}, {35, 10, 50, 100}},
        {{50, 50}, {0, 0, 100, 60}, {20, 0, 60, 60}},
        {{0, 50}, {0, 0, 100, 60}, {50, 30, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Toolkit::ToString(c.bounds));
        EXPECT_EQ(ThumbnailItemPresenter::FitInto(c.picture, c.bounds), c.expected);
    }
}

TEST(ThumbnailItemPresenterTest, CaptionAndAxisLabelsDrawText) {
    ThumbnailItemPresenter presenter;
    auto withCaption = Render(presenter, ItemStates::Normal);
    // The scanned strip starts 5 pixels above the caption's top and runs down to row 118, just
    // inside the item.
    const int captionTop = 120 - presenter.CaptionHeight(120) - 5;
    presenter.SetShowCaption(false);
    auto without = Render(presenter, ItemStates::Normal);
    // Somewhere in the caption strip the name's glyphs change pixels.
    int differing = 0;
    for (int y = captionTop; y < 118; ++y)
        for (int x = 0; x < 120; ++x) differing += withCaption->GetPixel(x, y) != without->GetPixel(x, y);
    EXPECT_GT(differing, 10);

    Host::HeadlessGridView3D view;
    // A 3 by 3 table, passed to the label presenter for its texts.
    auto table = view.CreateTable({3, 3}, {3, 3}, 0, nullptr);
    Host::GridView3DLayout layout;
    Toolkit::Bitmap band(60, 30);
    auto g = Toolkit::Graphics::FromImage(band);
    Host::AxisLabelPresenter labels;
    // The args carry the band, a 60 by 60 cell size, the layout, four zeros, the table, the
    // half-brightness matrix and a grey of 200. The matrix turns that grey into 100, which the
    // closing tick check below expects.
    Host::AxisLabelPresentArgs args(*g, {0, 0, 60, 30}, {60, 60}, layout, 0, 0, 0, 0, *table, HalfBrightness(),
                                    Color::FromArgb(255, 200, 200, 200));
    labels.PresentX(args);
    g->Dispose();
    // The band's background must equal the presenter's colour run through the same matrix, so
    // ColorTint::Apply has to agree with what drawing produced.
    EXPECT_TRUE(Near(band.GetPixel(3, 3), Host::ColorTint::Apply(labels.BackgroundColor(), HalfBrightness())));
    EXPECT_TRUE(Near(band.GetPixel(59, 15), Color::FromArgb(255, 100, 100, 100)));  // closing tick, tinted
    int ink = 0;
    for (int y = 5; y < 25; ++y)
        for (int x = 20; x < 40; ++x) ink += band.GetPixel(x, y).R() > 60;
    EXPECT_GT(ink, 5);  // the letter "A"
}

TEST(ColorTintTest, AppliesTheMatrixLikeImageAttributes) {
    Color c = Color::FromArgb(255, 200, 100, 50);
    EXPECT_EQ(Host::ColorTint::Apply(c, Toolkit::ColorMatrix()), c);
    // Each colour channel is multiplied by 0.5: 200, 100, 50 become 100, 50, 25, and alpha stays
    // 255.
    EXPECT_EQ(Host::ColorTint::Apply(c, HalfBrightness()), Color::FromArgb(255, 100, 50, 25));
    Toolkit::ColorMatrix brighten;
    brighten(4, 0) = 0.5f;  // adds half of full red, clamped
    // For red, 200 + 0.5 × 255 = 327.5, which is clamped to 255.
    EXPECT_EQ(Host::ColorTint::Apply(c, brighten).R(), 255);
}

TEST(AxisLabelPresenterTest, DefaultTextsAndProviders) {
    struct Case {
        int index;
        const char* letters;
    };
    // The letters count in base 26 with no zero digit: 25 is Z, 26 starts AA, 701 is ZZ and 702 is
    // AAA. A negative index gives an empty string.
    for (const Case& c : {Case{0, "A"}, Case{25, "Z"}, Case{26, "AA"}, Case{51, "AZ"}, Case{52, "BA"}, Case{701, "ZZ"},
                          Case{702, "AAA"}, Case{-1, ""}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(Host::AxisLabelPresenter::ColumnLetters(c.index), c.letters);
    }

    Host::HeadlessGridView3D view;
    auto table = view.CreateTable({3, 3}, {3, 3}, 0, nullptr);
    Host::AxisLabelPresenter presenter;
    EXPECT_EQ(presenter.XLabelText(2, *table), "C");
    EXPECT_EQ(presenter.YLabelText(2, *table), "3");  // rows count from 1
    // A provider replaces the default text; setting it to nullptr restores the letters.
    presenter.SetXLabelProvider([](int index, const Host::GridView3DTable&) { return "列" + std::to_string(index); });
    EXPECT_EQ(presenter.XLabelText(2, *table), "列2");
    presenter.SetXLabelProvider(nullptr);
    EXPECT_EQ(presenter.XLabelText(2, *table), "C");
}

TEST(SeparatorPresenterTest, ImagesAreMadeOnceAndShareTheWidth) {
    Host::SeparatorPresenter presenter(Color::FromArgb(255, 70, 90, 120), 128);
    auto top = presenter.ImageTop();
    ASSERT_NE(top, nullptr);
    // The second call returns the same pointer, so the image is made once and kept.
    EXPECT_EQ(presenter.ImageTop(), top);
    EXPECT_EQ(presenter.ImageMiddle()->Width(), 128);
    EXPECT_EQ(presenter.ImageBottom()->Width(), 128);
    EXPECT_GT(presenter.ImageBottom()->Height(), 0);
}
