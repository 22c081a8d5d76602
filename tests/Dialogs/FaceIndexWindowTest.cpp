// The face index window: its layout, the jump button ending the dialog with OK, and what stretches
// when the window grows.
#include <gtest/gtest.h>

#include "CommonControls/Dialogs/FaceIndexWindow.h"
#include "support/Render.h"

using CommonControls::FaceIndexWindow;
using Toolkit::Rectangle;

namespace {

TEST(FaceIndexWindowTest, LayoutAndWhatStretches) {
    FaceIndexWindow window;
    EXPECT_EQ(window.Text(), "顔インデックス");
    EXPECT_EQ(window.ClientSize(), (Toolkit::Size{663, 342}));
    EXPECT_EQ(window.SizeGripStyle(), Toolkit::SizeGripStyle::Show);
    EXPECT_EQ(window.GroupLabel->Text(), "グループ");
    EXPECT_EQ(window.FaceLabel->Text(), "顔");
    EXPECT_EQ(window.JumpButton->Text(), "ジャンプ");
    EXPECT_EQ(window.MoveButton->Text(), "移動...");
    EXPECT_EQ(window.GroupButton->Text(), "グループ...");

    // Each entry pairs a control with its bounds at the designed client size of 663x342 and after
    // growing to 763x422. That adds 100 to the width and 80 to the height: the face list grows by
    // both (386x206 to 486x286), the photo label moves down 80 and widens by 100, and every other
    // control keeps its bounds.
    struct Expect { Toolkit::Control* control; Rectangle designed; Rectangle grown; };
    const Expect expects[] = {
        {window.FaceListView, {181, 53, 386, 206}, {181, 53, 486, 286}},
        {window.PhotoInfoLabel, {181, 295, 361, 37}, {181, 375, 461, 37}},
        {window.GroupListView, {12, 53, 157, 281}, {12, 53, 157, 281}},
        {window.JumpButton, {580, 54, 75, 23}, {580, 54, 75, 23}},
        {window.MoveButton, {580, 98, 74, 23}, {580, 98, 74, 23}},
        {window.GroupButton, {579, 180, 74, 23}, {579, 180, 74, 23}},
    };
    for (const Expect& e : expects) EXPECT_EQ(e.control->Bounds(), e.designed) << e.control->Name();
    window.Show();
    // The picture is rendered only after Show, so the saved artifact is the window as shown at its
    // designed size.
    TestSupport::SaveArtifact(*TestSupport::RenderControl(window), "face_index_window");
    window.SetClientSize({763, 422});
    for (const Expect& e : expects) EXPECT_EQ(e.control->Bounds(), e.grown) << e.control->Name();
}

TEST(FaceIndexWindowTest, JumpEndsTheDialogWithOk) {
    FaceIndexWindow window;
    window.Show();
    // Move and group are clicked first, so the check below proves that neither one sets a dialog
    // result before jump does.
    window.MoveButton->PerformClick();
    window.GroupButton->PerformClick();
    EXPECT_EQ(window.DialogResult(), Toolkit::DialogResult::None) << "move and group do nothing here";
    window.JumpButton->PerformClick();
    EXPECT_EQ(window.DialogResult(), Toolkit::DialogResult::OK);
}

}  // namespace
