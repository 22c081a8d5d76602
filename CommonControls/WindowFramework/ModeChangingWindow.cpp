/*
 * Builds the notice window in code: two labels at about the same spot, only one visible at a time,
 * over a 300×70 background that CreateBackgroundPicture draws once. SetModeChanging swaps which
 * label shows. m_modeChanging starts true and label2 starts hidden, so a new window shows the
 * mode-change text. The window is borderless, top-most and input-transparent, and its Manual start
 * position leaves its placement to whoever shows it.
 */
#include "CommonControls/WindowFramework/ModeChangingWindow.h"

#include "Toolkit/Bitmap.h"
#include "Toolkit/Brush.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/Pen.h"

namespace CommonControls {

ModeChangingWindow::ModeChangingWindow() { InitializeComponent(); }

ModeChangingWindow::~ModeChangingWindow() { Dispose(); }

void ModeChangingWindow::InitializeComponent() {
    SuspendLayout();
    // One font serves both labels: 12-point bold with the Shift-JIS character set for the Japanese
    // texts.
    const Toolkit::Font font("MS UI Gothic", 12.0f, Toolkit::FontStyle::Bold, Toolkit::GraphicsUnit::Point,
                             Toolkit::Font::ShiftJisCharSet);
    // Each label starts with the designed bounds, is shrunk to its text, then recentred. For
    // example, bounds {95,27,111,16} have their middle at 95+55=150, so a fitted width of 100
    // gives Left 150-50=100.
    auto makeLabel = [&](const char* name, const char* text, Toolkit::Rectangle bounds, int tabIndex) {
        auto label = std::make_unique<StatusTextLabel>();
        label->SetName(name);
        label->SetText(text);
        label->SetFont(font);
        label->SetForeColor(Toolkit::Color::White());
        label->SetBounds(bounds);
        label->SetTabIndex(tabIndex);
        // Sized to the text; the middle stays where the layout put it.
        const int middle = bounds.X + bounds.Width / 2;
        label->FitToText();
        label->SetLeft(middle - label->Width() / 2);
        return label;
    };
    // The collection takes the label and returns a reference to it. The raw pointers kept here are
    // used later by SetModeChanging and the accessors.
    m_label1 = &Controls().Add(makeLabel("label1", ModeChangingText, {95, 27, 111, 16}, 0));
    m_label2 = &Controls().Add(makeLabel("label2", ReloadingText, {91, 27, 118, 16}, 1));
    // Only label1 shows at first, matching m_modeChanging's initial true.
    m_label2->SetVisible(false);

    SetName("ModeChangingWindow");
    SetText("ModeChangingWindow");
    SetBackColor(Toolkit::Color::Control());
    // With ImageLayout::None the picture is drawn unscaled at the origin. It is the same 300×70 as
    // the client size set below, so it fills the window exactly.
    SetBackgroundImage(CreateBackgroundPicture());
    SetBackgroundImageLayout(Toolkit::ImageLayout::None);
    SetForeColor(Toolkit::Color::White());
    SetFormBorderStyle(Toolkit::FormBorderStyle::None);
    SetControlBox(false);
    SetMinimizeBox(false);
    SetMaximizeBox(false);
    SetShowInTaskbar(false);
    SetStartPosition(Toolkit::FormStartPosition::Manual);
    SetTopMost(true);
    SetInputTransparent(true);
    SetClientSize({300, 70});
    // No layout pass is run, since the label positions are already final.
    ResumeLayout(false);
}

bool ModeChangingWindow::ModeChanging() const { return m_modeChanging; }

void ModeChangingWindow::SetModeChanging(bool value) {
    // The flag and both labels are set together, so exactly one text is visible.
    m_modeChanging = value;
    m_label1->SetVisible(value);
    m_label2->SetVisible(!value);
}

std::shared_ptr<Toolkit::Bitmap> ModeChangingWindow::CreateBackgroundPicture() {
    constexpr int width = 300, height = 70;
    auto picture = std::make_shared<Toolkit::Bitmap>(width, height);
    auto g = Toolkit::Graphics::FromImage(*picture);
    const Toolkit::Rectangle all(0, 0, width, height);
    // A vertical gradient from a lighter blue at the top to a dark one at the bottom.
    g->FillRectangle(Toolkit::LinearGradientBrush(all, Toolkit::Color::FromArgb(58, 78, 112), Toolkit::Color::FromArgb(16, 24, 40),
                                                  Toolkit::LinearGradientMode::Vertical),
                     all);
    // A soft sheen over the upper half.
    const Toolkit::Rectangle sheen(2, 2, width - 4, height / 2 - 2);
    // The sheen covers x 2..298 and y 2..35 (height 70/2-2=33), translucent white fading downward.
    g->FillRectangle(Toolkit::LinearGradientBrush(sheen, Toolkit::Color::FromArgb(70, 255, 255, 255),
                                                  Toolkit::Color::FromArgb(8, 255, 255, 255), Toolkit::LinearGradientMode::Vertical),
                     sheen);
    // Progress dots under the text.
    for (int i = 0; i < 5; ++i) {
        // Five 6-px dots spaced 10 px apart from x=126 (the last covers 166..172). Their alpha
        // runs 90, 130, 170, 210, 250, so they brighten left to right.
        const int alpha = 90 + 40 * i;
        g->FillRectangle(Toolkit::SolidBrush(Toolkit::Color::FromArgb(alpha, 150, 200, 255)),
                         Toolkit::Rectangle(126 + i * 10, 52, 6, 6));
    }
    // The outer light border uses width-1 and height-1 so its right and bottom lines fall inside
    // the bitmap. The dark border below sits one pixel further in.
    g->DrawRectangle(Toolkit::Pen(Toolkit::Color::FromArgb(120, 150, 200)), Toolkit::Rectangle(0, 0, width - 1, height - 1));
    g->DrawRectangle(Toolkit::Pen(Toolkit::Color::FromArgb(24, 32, 52)), Toolkit::Rectangle(1, 1, width - 3, height - 3));
    // The graphics is released before the bitmap is handed out.
    g->Dispose();
    return picture;
}

}  // namespace CommonControls
