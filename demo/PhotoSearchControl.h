#pragma once
// The photo service's narrowing: a part of the file name and the file types to keep.
// PhotoSearchCondition holds the condition being edited and the one stored (which narrows the grid);
// PhotoSearchControl edits it with a text box and a check combo box of the file types.
#include <filesystem>
#include <string>
#include <vector>

#include "CommonControls/Controls/CheckComboBox.h"
#include "CommonControls/Dialogs/SearchConditionViewItemBase.h"
#include "Host/Services/ISearchCondition.h"
#include "Toolkit/Label.h"
#include "Toolkit/TextBox.h"

namespace Demo {

struct PhotoFilter {
    bool active = false;
    std::string namePart;                 // case-insensitive; empty: any name
    std::vector<std::string> extensions;  // lower case with the dot; empty: any type
    // Whether a file passes (always, when the filter is not active).
    bool Keeps(const std::filesystem::path& path) const;
    bool operator==(const PhotoFilter&) const = default;
};

class PhotoSearchCondition : public Host::ISearchCondition {
public:
    // The file types offered, in list order: name and extensions.
    struct FileType {
        std::string name;
        std::vector<std::string> extensions;
    };
    static const std::vector<FileType>& FileTypes();

    bool Active() const override { return m_editing.active; }
    void SetActive(bool value) override { m_editing.active = value; }
    void Load() override;
    void Save() override { m_stored = m_editing; }
    void LoadDefault() override;

    PhotoFilter& Editing() { return m_editing; }
    const PhotoFilter& Stored() const { return m_stored; }
    // Raised by Load and LoadDefault, for the control to show the values.
    Toolkit::Event<Toolkit::EventArgs> Reloaded;

private:
    PhotoFilter m_editing;
    PhotoFilter m_stored;
};

class PhotoSearchControl : public CommonControls::SearchConditionViewItemBase {
public:
    explicit PhotoSearchControl(PhotoSearchCondition& condition);
    ~PhotoSearchControl() override;

    Host::ISearchCondition* SearchCondition() override { return &m_condition; }
    void SetSearchCondition(Host::ISearchCondition*) override {}
    // Takes the typed values into the condition.
    bool VerifyCondition() override;

    Toolkit::TextBox& NameBox() const { return *m_nameBox; }
    CommonControls::CheckComboBox& TypeBox() const { return *m_typeBox; }

private:
    void ShowCondition();

    PhotoSearchCondition& m_condition;
    Toolkit::TextBox* m_nameBox = nullptr;
    CommonControls::CheckComboBox* m_typeBox = nullptr;
    Toolkit::Subscription m_reloaded;
};

}  // namespace Demo
