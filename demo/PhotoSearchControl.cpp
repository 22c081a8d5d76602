/*
 * Holds the photo narrowing condition and its editor. PhotoFilter::Keeps tests a path against a
 * name part and a list of extensions, comparing both in lower case. PhotoSearchCondition keeps an
 * editing copy and a stored copy: Save copies editing to stored, and Load copies it back. Load and
 * LoadDefault raise Reloaded, which the control handles by refilling its boxes from the editing
 * copy. VerifyCondition goes the other way and writes the typed name and the checked types into
 * the editing copy.
 */
#include "PhotoSearchControl.h"

#include <algorithm>
#include <cctype>

namespace Demo {

namespace {
// Lowers the string one byte at a time through unsigned char, so bytes above 127 reach
// std::tolower as non-negative values.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
}  // namespace

// An inactive filter keeps every path. The name test is a case-insensitive substring search on the
// file name only, so namePart "Cat" keeps "/a/MyCAT.png". The extension is lowered too, so ".PNG"
// matches ".png". A file with no extension gives an empty string, which passes only when
// extensions is empty.
bool PhotoFilter::Keeps(const std::filesystem::path& path) const {
    if (!active) return true;
    if (!namePart.empty() && Lower(path.filename().string()).find(Lower(namePart)) == std::string::npos) return false;
    if (extensions.empty()) return true;
    const std::string ext = Lower(path.extension().string());
    return std::find(extensions.begin(), extensions.end(), ext) != extensions.end();
}

// The table is built once, on the first call. Its order is the order of the combo box items, which
// ShowCondition and VerifyCondition both index by position.
const std::vector<PhotoSearchCondition::FileType>& PhotoSearchCondition::FileTypes() {
    static const std::vector<FileType> types = {
        {"JPEG\r\n.jpg .jpeg", {".jpg", ".jpeg"}},
        {"PNG\r\n.png", {".png"}},
        {"GIF\r\n.gif", {".gif"}},
        {"BMP\r\n.bmp", {".bmp"}},
        {"WebP\r\n.webp", {".webp"}},
        {"TIFF\r\n.tif .tiff", {".tif", ".tiff"}},
    };
    return types;
}

void PhotoSearchCondition::Load() {
    m_editing = m_stored;
    Reloaded.Raise(nullptr, Toolkit::EventArgs::Empty());
}

// Resets the name and the types but keeps the active flag, so restoring defaults does not turn the
// narrowing on or off.
void PhotoSearchCondition::LoadDefault() {
    const bool active = m_editing.active;
    m_editing = PhotoFilter{};
    m_editing.active = active;
    Reloaded.Raise(nullptr, Toolkit::EventArgs::Empty());
}

PhotoSearchControl::PhotoSearchControl(PhotoSearchCondition& condition) : m_condition(condition) {
    SetName("PhotoSearchControl");
    // At the top of the group box, under its caption: the window's clear button, anchored to the
    // box's bottom, moves down by this control's height and so stays below both rows.
    SetBounds(12, 8, 372, 72);
    auto& nameLabel = Controls().Add(std::make_unique<Toolkit::Label>());
    nameLabel.SetAutoSize(true);
    nameLabel.SetLocation({4, 17});
    nameLabel.SetText("名前に含む文字");
    m_nameBox = &Controls().Add(std::make_unique<Toolkit::TextBox>());
    m_nameBox->SetName("NameBox");
    m_nameBox->SetBounds(110, 14, 250, 20);
    auto& typeLabel = Controls().Add(std::make_unique<Toolkit::Label>());
    typeLabel.SetAutoSize(true);
    typeLabel.SetLocation({4, 47});
    typeLabel.SetText("ファイルの種類");
    m_typeBox = &Controls().Add(std::make_unique<CommonControls::CheckComboBox>());
    m_typeBox->SetName("TypeBox");
    m_typeBox->SetBounds(110, 44, 250, 19);
    m_typeBox->SetEditReadOnly(true);
    std::vector<std::string> names;
    for (const auto& type : PhotoSearchCondition::FileTypes()) names.push_back(type.name);
    m_typeBox->AddItems(names);
    m_typeBox->SetDropDownWidth(250);
    // Subscribing before the first ShowCondition lets every later Load or LoadDefault refill the
    // boxes.
    m_reloaded = m_condition.Reloaded.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) { ShowCondition(); });
    ShowCondition();
}

PhotoSearchControl::~PhotoSearchControl() { Dispose(); }

// Clears every check, then checks a type when the filter's extensions contain that type's first
// extension. {".tif", ".tiff"} checks TIFF, while {".jpeg"} alone checks nothing, since only
// ".jpg" is looked for.
void PhotoSearchControl::ShowCondition() {
    const PhotoFilter& f = m_condition.Editing();
    m_nameBox->SetText(f.namePart);
    m_typeBox->SetAllItemChecked(false);
    const auto& types = PhotoSearchCondition::FileTypes();
    for (std::size_t i = 0; i < types.size(); ++i) {
        const bool on = std::find(f.extensions.begin(), f.extensions.end(), types[i].extensions.front()) != f.extensions.end();
        if (on) m_typeBox->SetSelect(int(i), true);
    }
}

bool PhotoSearchControl::VerifyCondition() {
    PhotoFilter& f = m_condition.Editing();
    f.namePart = m_nameBox->Text();
    f.extensions.clear();
    const auto& types = PhotoSearchCondition::FileTypes();
    // An empty optional counts as no type checked. That leaves extensions empty, and an empty list
    // keeps every type. Out-of-range indexes are skipped. Checking JPEG and PNG gives {".jpg",
    // ".jpeg", ".png"}.
    for (int index : m_typeBox->List().GetSelectIndex().value_or(std::vector<int>{}))
        if (index >= 0 && index < int(types.size()))
            f.extensions.insert(f.extensions.end(), types[std::size_t(index)].extensions.begin(),
                                types[std::size_t(index)].extensions.end());
    // Any typed text and any set of checks is accepted.
    return true;
}

}  // namespace Demo
