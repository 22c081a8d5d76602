/*
 * Holds one settings page, whose text box shows the preview delay, and a manager that holds the
 * page. The page reads and writes the delay only through the two functions it is given. The dialog
 * asks VerifyInputData before Save, and Cancel puts the value in force back into the box.
 */
#include "PhotoSettingPage.h"

#include <charconv>
#include <string>

#include "Toolkit/MessageBox.h"

namespace Demo {

PhotoSettingPage::PhotoSettingPage(std::function<int()> read, std::function<void(int)> write)
    : m_read(std::move(read)), m_write(std::move(write)) {
    SetName("PhotoSettingPage");
    SetDisplayName("写真");
    SetSize({400, 120});
    auto& label = Controls().Add(std::make_unique<Toolkit::Label>());
    label.SetAutoSize(true);
    label.SetLocation({23, 20});
    label.SetText("プレビューを開くまでの時間（ミリ秒、0〜10000）");
    m_delayBox = &Controls().Add(std::make_unique<Toolkit::TextBox>());
    m_delayBox->SetName("DelayBox");
    m_delayBox->SetBounds(25, 42, 100, 20);
    // Six characters are enough for every accepted value; TypedDelay enforces the range.
    m_delayBox->SetMaxLength(6);
    Reload();
}

PhotoSettingPage::~PhotoSettingPage() { Dispose(); }

void PhotoSettingPage::Reload() { m_delayBox->SetText(std::to_string(m_read())); }

int PhotoSettingPage::TypedDelay() const {
    const std::string text = m_delayBox->Text();
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars must use up the whole text. "12ms", " 12", an empty box and a number too large
    // for int all give -1, and "-3" parses but fails the range check below.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return -1;
    return value >= 0 && value <= MaximumDelay ? value : -1;
}

bool PhotoSettingPage::Verify() {
    if (TypedDelay() >= 0) return true;
    Toolkit::MessageBox::Show(FindForm(), "プレビューを開くまでの時間には 0 から 10000 までの整数を入力してください。", "写真",
                              Toolkit::MessageBoxButtons::OK, Toolkit::MessageBoxIcon::Warning);
    return false;
}

void PhotoSettingPage::Save() {
    const int value = TypedDelay();
    // An invalid value is never written, so the delay in force stays as it was.
    if (value >= 0) m_write(value);
}

PhotoSettingManager::PhotoSettingManager(std::function<int()> read, std::function<void(int)> write)
    : m_page(&AddSettingControl(std::make_unique<PhotoSettingPage>(std::move(read), std::move(write)))) {
    SetActiveSettingControl(m_page);
}

}  // namespace Demo
