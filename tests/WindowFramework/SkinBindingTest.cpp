// A skinned window following the selected skin: what is applied in which order, what survives a
// change in each variant, and when the window stops listening.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CommonControls/WindowFramework/SkinBinding.h"
#include "Host/Skins/SkinManager.h"
#include "Toolkit/Application.h"
#include "Toolkit/Bitmap.h"
#include "support/UniqueTempDir.h"

namespace {

namespace fs = std::filesystem;
using CommonControls::SkinBinding;
using CommonControls::SkinChangeVariant;

// Creates any missing folders. Binary mode writes the text byte for byte, with no newline
// translation.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Writes a 4 by 4 picture in a single colour.
void WritePicture(const fs::path& path, Toolkit::Color color) {
    Toolkit::Bitmap bitmap(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) bitmap.SetPixel(x, y, color);
    bitmap.Save(path.string());
}

// Two skins for the class "FloatingPanel": A sets a background and a client size, B has no
// background and another client size.
class SkinBindingTest : public ::testing::Test {
protected:
    // Skin A is expected to be selected after loading. The inner control is named InnerPanel to
    // match the keys in the skin files, and the 100 by 100 client size is the baseline that no
    // applied skin must change.
    void SetUp() override {
        WriteText(dir / "a" / "skin.txt", "Name = A\n");
        WriteText(dir / "a" / "FloatingPanel.skin",
                  "InnerPanel.BackColor = #204060\n$this.BackgroundImage = a.png\n$this.ClientSize = 320, 200\n");
        WritePicture(dir / "a" / "a.png", Toolkit::Color::Green());
        WriteText(dir / "b" / "skin.txt", "Name = B\n");
        WriteText(dir / "b" / "FloatingPanel.skin", "InnerPanel.BackColor = #602040\n$this.ClientSize = 150, 90\n");
        manager.SetEchoWarnings(false);
        manager.LoadSkins({dir.Path()});
        ASSERT_EQ(manager.SelectedSkin()->Name(), "A");

        auto panel = std::make_unique<Toolkit::Control>();
        panel->SetName("InnerPanel");
        panel->SetBounds(10, 10, 50, 50);
        inner = &form.Controls().Add(std::move(panel));
        form.SetFormBorderStyle(Toolkit::FormBorderStyle::None);
        form.SetClientSize({100, 100});
    }

    // inner is passed in both control lists. Start applies the selected skin and subscribes to
    // skin changes.
    std::unique_ptr<SkinBinding> Bind(SkinChangeVariant variant) {
        auto binding = std::make_unique<SkinBinding>(form, "FloatingPanel", std::vector<Toolkit::Control*>{inner},
                                                     std::vector<Toolkit::Control*>{inner}, variant, manager);
        binding->Start();
        return binding;
    }
    // Relies on B being the second entry in Skins().
    void SelectB() { manager.SetSelectedSkin(manager.Skins()[1]); }

    // Declared first so it is destroyed last, after the manager and the form have finished with
    // the files.
    TestSupport::UniqueTempDir dir;
    Host::SkinManager manager;
    Toolkit::Form form;
    Toolkit::Control* inner = nullptr;
};

// Skin A's colour, background and 320 by 200 client size all land after Start alone.
TEST_F(SkinBindingTest, StartAppliesTheSelectedSkin) {
    auto binding = Bind(SkinChangeVariant::FloatingWindow);
    EXPECT_TRUE(binding->IsSubscribed());
    EXPECT_EQ(inner->BackColor(), Toolkit::Color::FromArgb(0x20, 0x40, 0x60));
    ASSERT_TRUE(form.BackgroundImage());
    EXPECT_EQ(form.ClientSize(), Toolkit::Size(320, 200));
}

// B has no $this.BackgroundImage, so the very same bitmap object must stay, while B's colour still
// replaces A's.
TEST_F(SkinBindingTest, ANewSkinWithoutABackgroundKeepsTheOldOne) {
    auto binding = Bind(SkinChangeVariant::InPlace);
    const std::shared_ptr<Toolkit::Bitmap> background = form.BackgroundImage();
    ASSERT_TRUE(background);
    SelectB();
    EXPECT_EQ(form.BackgroundImage(), background);
    EXPECT_EQ(inner->BackColor(), Toolkit::Color::FromArgb(0x60, 0x20, 0x40));
}

// A hidden floating window is shown again, and the 260 by 170 outer size set by the user wins over
// B's stored client size.
TEST_F(SkinBindingTest, AHiddenFloatingWindowIsShownWithItsSizeKept) {
    auto binding = Bind(SkinChangeVariant::FloatingWindow);
    form.Show();
    form.SetSize({260, 170});
    form.Hide();
    SelectB();  // B stores another $this.ClientSize
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.Size(), Toolkit::Size(260, 170));
    EXPECT_EQ(inner->BackColor(), Toolkit::Color::FromArgb(0x60, 0x20, 0x40));
}

// The in-place variant leaves a hidden window hidden and runs the fix-up exactly once per change.
TEST_F(SkinBindingTest, AnInPlaceWindowKeepsItsVisibility) {
    auto binding = Bind(SkinChangeVariant::InPlace);
    int fixUps = 0;
    binding->SetFixUp([&] { ++fixUps; });
    SelectB();
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(inner->BackColor(), Toolkit::Color::FromArgb(0x60, 0x20, 0x40));
    EXPECT_EQ(fixUps, 1);
}

// The fix-up runs while the window is hidden and already holds B's client size of 150 by 90; only
// after it does the 260 by 170 outer size come back.
TEST_F(SkinBindingTest, TheFloatingFixUpSeesTheNewSkinBeforeTheSizeComesBack) {
    auto binding = Bind(SkinChangeVariant::FloatingWindow);
    form.Show();
    form.SetSize({260, 170});
    Toolkit::Size seen;
    bool hiddenDuringFixUp = false;
    binding->SetFixUp([&] {
        seen = form.ClientSize();
        hiddenDuringFixUp = !form.Visible();
    });
    SelectB();
    EXPECT_EQ(seen, Toolkit::Size(150, 90));
    EXPECT_TRUE(hiddenDuringFixUp);
    EXPECT_EQ(form.Size(), Toolkit::Size(260, 170));
}

// A control that records when each of its skin properties is set.
class RecordingControl : public Toolkit::Control {
public:
    // The log is borrowed, so it must outlive the control.
    explicit RecordingControl(std::vector<std::string>& log) : m_log(log) {}
    // Entries read "Name:value", so the log shows both the control and the order of the settings.
    void Record(const std::string& what) { m_log.push_back(Name() + ":" + what); }

private:
    std::vector<std::string>& m_log;
};

// The skin lists Second before First, yet First is applied first, because the order of the control
// list passed in decides it. The registry adds Mark on top of the standard control properties.
TEST_F(SkinBindingTest, ChildrenInTheirOrderThenTheWindowUnderSuspendedLayout) {
    WriteText(dir / "a" / "Ordered.skin", "Second.Mark = 2\n$this.ClientSize = 120, 80\nFirst.Mark = 1\n");
    Host::SkinPropertyRegistry registry;
    registry.RegisterControlProperties();
    registry.Register<RecordingControl>("Mark", [](RecordingControl& c, const Host::SkinValue& v) { c.Record(v.Text()); });
    std::vector<std::string> log;
    int layouts = 0;
    auto counting = form.Layout.Subscribe([&](Toolkit::Object*, Toolkit::LayoutEventArgs&) { ++layouts; });
    auto first = std::make_unique<RecordingControl>(log);
    first->SetName("First");
    auto second = std::make_unique<RecordingControl>(log);
    second->SetName("Second");
    RecordingControl& a = form.Controls().Add(std::move(first));
    RecordingControl& b = form.Controls().Add(std::move(second));
    SkinBinding binding(form, "Ordered", {&a, &b}, {}, SkinChangeVariant::InPlace, manager, registry);
    // Reset so that only layout passes caused by Start are counted, not those from adding the
    // children.
    layouts = 0;
    binding.Start();
    EXPECT_EQ(log, (std::vector<std::string>{"First:1", "Second:2"}));
    EXPECT_EQ(form.ClientSize(), Toolkit::Size(120, 80));
    // The size change came while the layout was suspended, and resuming forced no pass.
    EXPECT_EQ(layouts, 0);
}

// A cancelled close keeps the binding subscribed; only a close that goes through ends the
// subscription.
TEST_F(SkinBindingTest, StopsListeningWhenTheWindowReallyCloses) {
    auto binding = Bind(SkinChangeVariant::InPlace);
    form.Show();
    bool cancel = true;
    auto closing = form.FormClosing.Subscribe([&](Toolkit::Object*, Toolkit::FormClosingEventArgs& e) { e.SetCancel(cancel); });
    form.Close();
    EXPECT_TRUE(binding->IsSubscribed());  // a cancelled closing changes nothing
    cancel = false;
    form.Close();
    EXPECT_FALSE(binding->IsSubscribed());
    EXPECT_NO_THROW(SelectB());  // the closed window is not touched
}

// Disposing the window detaches the binding, so the manager is left with no handler at all.
TEST_F(SkinBindingTest, StopsListeningWhenTheWindowIsDisposed) {
    auto binding = Bind(SkinChangeVariant::FloatingWindow);
    form.Dispose();
    EXPECT_FALSE(binding->IsSubscribed());
    EXPECT_NO_THROW(SelectB());
    EXPECT_EQ(manager.SelectedSkinChanged.HandlerCount(), 0u);
}

// The file is rewritten after LoadSkins ran, so the test relies on the skin being read when it is
// applied. A bad colour and a background that is not a picture give the 2 warnings, and the client
// size still applies.
TEST_F(SkinBindingTest, ABrokenSkinReportsWarningsAndAppliesTheRest) {
    WriteText(dir / "a" / "FloatingPanel.skin",
              "InnerPanel.BackColor = not a colour\n$this.BackgroundImage = ../b/skin.txt\n$this.ClientSize = 200, 120\n");
    auto binding = Bind(SkinChangeVariant::InPlace);
    EXPECT_EQ(form.ClientSize(), Toolkit::Size(200, 120));
    EXPECT_FALSE(form.BackgroundImage());
    EXPECT_EQ(manager.Warnings().size(), 2u);
}

// With the skin list emptied, Start must leave the 100 by 100 baseline and the missing background
// as they are.
TEST_F(SkinBindingTest, WithoutSkinsNothingIsApplied) {
    manager.SetSkins({});
    auto binding = Bind(SkinChangeVariant::FloatingWindow);
    EXPECT_EQ(form.ClientSize(), Toolkit::Size(100, 100));
    EXPECT_FALSE(form.BackgroundImage());
}

}  // namespace
