/*
 * A settings page for three shared settings: the depth-scroll speed, whether the axis description
 * shows when the view is switched, and the skin. The constructor builds the controls and loads the
 * current values. Save writes the speed and the check box back and saves both settings objects. It
 * then selects the skin whose name the combo shows, first hiding the owning form when that name
 * differs from the skin held. The parameterless constructor uses each setting's Instance().
 */
#include "CommonControls/Dialogs/CommonSettingPage.h"

#include <cmath>

#include "Host/Services/AxisDescriptionWindowSettings.h"
#include "Host/Services/CommonGridViewSettings.h"
#include "Host/Skins/SkinManager.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Form.h"
#include "Toolkit/Graphics.h"

namespace CommonControls {

CommonSettingPage::CommonSettingPage()
    : CommonSettingPage(Host::CommonGridViewSettings::Instance(), Host::AxisDescriptionWindowSettings::Instance(),
                        Host::SkinManager::Instance()) {}

CommonSettingPage::CommonSettingPage(Host::CommonGridViewSettings& gridSettings,
                                     Host::AxisDescriptionWindowSettings& axisSettings, Host::SkinManager& skins)
    : m_gridSettings(gridSettings), m_axisSettings(axisSettings), m_skins(skins) {
    // InitializeComponent must run first: LoadValues fills the controls it creates.
    InitializeComponent();
    LoadValues();
}

CommonSettingPage::~CommonSettingPage() { Dispose(); }

namespace {

// Sized to its text in the dialogs' font (the design's width cut the end off with the desktop's
// substitute font), the page widened to hold it.
void FitCheckBoxToText(Toolkit::CheckBox& box) {
    // The 1×1 bitmap only supplies a Graphics to measure with; nothing is drawn on it.
    Toolkit::Bitmap scratch(1, 1);
    auto g = Toolkit::Graphics::FromImage(scratch);
    const Toolkit::Font font("MS UI Gothic", 12.0f, Toolkit::FontStyle::Regular, Toolkit::GraphicsUnit::Pixel);
    constexpr int markAndGap = 24;
    // E.g. text measuring 230.2 px gives 231 + 24 = 255, so the 248 design width grows to 255; a
    // shorter text never narrows the box.
    const int width = int(std::ceil(g->MeasureString(box.Text(), font).Width)) + markAndGap;
    if (width > box.Width()) box.SetWidth(width);
    // This only works once the box has a parent, which is why the call follows Add; e.g. left 25 +
    // width 255 = 280 widens the 277 page to 280.
    if (Toolkit::Control* page = box.Parent(); page && box.Right() > page->Width()) page->SetWidth(box.Right());
}

}  // namespace

void CommonSettingPage::InitializeComponent() {
    SetName("CommonSettingPage");
    SetSize({277, 118});
    SetStyle(Toolkit::ControlStyles::SupportsTransparentBackColor, true);
    SetBackColor(Toolkit::Color::Transparent());
    SetDisplayName("基本");

    ScrollSpeedLabel = &Controls().Add(std::make_unique<Toolkit::Label>());
    ScrollSpeedLabel->SetName("ScrollSpeedLabel");
    ScrollSpeedLabel->SetLocation({23, 20});
    ScrollSpeedLabel->SetAutoSize(true);
    ScrollSpeedLabel->SetText("奥行き方向のスクロール速度");

    ScrollSpeed = &Controls().Add(std::make_unique<ListComboBox>());
    ScrollSpeed->SetName("ScrollSpeed");
    ScrollSpeed->SetBounds(185, 16, 70, 20);
    ScrollSpeed->AddItems({"遅い", "標準", "速い"});

    ShowAxisDescriptionCheckBox = &Controls().Add(std::make_unique<Toolkit::CheckBox>());
    ShowAxisDescriptionCheckBox->SetName("ShowAxisDescriptionCheckBox");
    ShowAxisDescriptionCheckBox->SetBounds(25, 51, 248, 16);
    ShowAxisDescriptionCheckBox->SetText("ビューを切替えたときに、軸の説明を表示する");
    FitCheckBoxToText(*ShowAxisDescriptionCheckBox);

    SkinLabel = &Controls().Add(std::make_unique<Toolkit::Label>());
    SkinLabel->SetName("SkinLabel");
    SkinLabel->SetLocation({23, 92});
    SkinLabel->SetAutoSize(true);
    SkinLabel->SetText("配色");

    SkinComboBox = &Controls().Add(std::make_unique<ListComboBox>());
    SkinComboBox->SetName("SkinComboBox");
    SkinComboBox->SetBounds(115, 88, 140, 20);
}

void CommonSettingPage::LoadValues() {
    // The enum's value serves as the index into the three entries, and Save casts the index back.
    ScrollSpeed->SetSelectedIndex(int(m_gridSettings.ScrollSpeed()));
    ShowAxisDescriptionCheckBox->SetChecked(m_axisSettings.ShowAxisDescriptionWindow());
    // With no skins the combo is disabled and m_selectedSkin stays null; Save then returns before
    // the skin part.
    if (m_skins.Skins().empty()) SkinComboBox->SetEnabled(false);
    else m_selectedSkin = m_skins.SelectedSkin();
    for (const Host::SkinInfoPtr& skin : m_skins.Skins()) {
        SkinComboBox->AddItem(skin->Name());
        // The held skin is matched by pointer; its index is the entry just added, the count minus
        // one.
        if (skin == m_selectedSkin) SkinComboBox->SetSelectedIndex(int(SkinComboBox->Items().size()) - 1);
    }
}

void CommonSettingPage::Save() {
    if (ScrollSpeed->SelectedIndex() >= 0)
        m_gridSettings.SetScrollSpeed(Host::ScrlSpeed(ScrollSpeed->SelectedIndex()));
    m_gridSettings.Save();
    m_axisSettings.SetShowAxisDescriptionWindow(ShowAxisDescriptionCheckBox->Checked());
    m_axisSettings.Save();
    if (m_skins.Skins().empty()) return;
    // The skin is found by the combo's text, so of two skins with the same name the first is
    // chosen.
    const std::string chosen = SkinComboBox->EditText();
    if (!m_selectedSkin || m_selectedSkin->Name() != chosen) {
        // The form is hidden whenever the name differs from the held skin, even when no skin
        // matches the name and none gets selected.
        if (Toolkit::Form* form = FindForm()) form->Hide();
    }
    for (const Host::SkinInfoPtr& skin : m_skins.Skins()) {
        if (skin->Name() == chosen) {
            m_skins.SetSelectedSkin(skin);
            // Holding the new skin means a later Save with the same choice leaves the form shown.
            m_selectedSkin = skin;
            break;
        }
    }
}

}  // namespace CommonControls
