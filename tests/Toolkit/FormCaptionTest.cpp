// A bordered form without control box and title gets no window-manager caption (its owner draws
// its own title bar); a title or a control box brings the caption back, the client area kept.
#include <gtest/gtest.h>

#include <QWidget>

#include "Toolkit/Form.h"
#include "Toolkit/Internal/ControlWidget.h"

using namespace Toolkit;

namespace {

// A caption-less form shows up as the Qt frameless flag on the form's underlying widget.
bool Frameless(const Form& form) { return Internal::WidgetOf(form)->windowFlags().testFlag(Qt::FramelessWindowHint); }

}  // namespace

// Only a bordered form with a control box or a title keeps its caption. With no border the form is
// frameless even when both are set.
TEST(FormCaptionTest, CaptionOnlyWithAControlBoxOrATitle) {
    struct Case { const char* name; FormBorderStyle border; bool controlBox; const char* text; bool frameless; };
    const Case cases[] = {
        {"sizable, control box", FormBorderStyle::Sizable, true, "", false},
        {"sizable, title only", FormBorderStyle::Sizable, false, "題", false},
        {"sizable, neither", FormBorderStyle::Sizable, false, "", true},
        {"fixed single, neither", FormBorderStyle::FixedSingle, false, "", true},
        {"tool window, neither", FormBorderStyle::SizableToolWindow, false, "", true},
        {"no border", FormBorderStyle::None, true, "題", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form form;
        form.SetFormBorderStyle(c.border);
        form.SetControlBox(c.controlBox);
        form.SetText(c.text);
        form.SetClientSize({200, 100});
        EXPECT_EQ(Frameless(form), c.frameless);
        // Without a caption there is no frame either, so the outer size equals the 200 by 100
        // client size. A captioned form is taller than its client area.
        if (c.frameless) EXPECT_EQ(form.Size(), Size(200, 100)) << "no frame around a caption-less window";
        else EXPECT_GT(form.Height(), 100);
    }
}

// Setting and clearing the title on a shown form flips the frameless flag both ways. The client
// area stays 200 by 100 and the form stays visible throughout.
TEST(FormCaptionTest, GivingOrTakingTheTitleKeepsTheClientArea) {
    Form form;
    form.SetFormBorderStyle(FormBorderStyle::Sizable);
    form.SetControlBox(false);
    form.SetClientSize({200, 100});
    form.Show();
    ASSERT_TRUE(Frameless(form));
    form.SetText("題");
    EXPECT_FALSE(Frameless(form));
    EXPECT_EQ(form.ClientSize(), Size(200, 100));
    EXPECT_TRUE(form.Visible());
    form.SetText("");
    EXPECT_TRUE(Frameless(form));
    EXPECT_EQ(form.ClientSize(), Size(200, 100));
    EXPECT_EQ(form.Size(), Size(200, 100));
}
