#pragma once
// Asks the user for a folder. ShowDialog goes through the current FolderChooser, by default the
// platform's folder dialog; tests install one that answers at once.
#include <memory>
#include <optional>
#include <string>

#include "Toolkit/Form.h"

namespace Toolkit {

class FolderChooser {
public:
    virtual ~FolderChooser() = default;
    // The chosen folder, or nothing when the user cancelled.
    virtual std::optional<std::string> Choose(Form* owner, const std::string& description, const std::string& initialPath) = 0;
};

class FolderBrowserDialog {
public:
    const std::string& Description() const { return m_description; }
    void SetDescription(std::string value) { m_description = std::move(value); }
    // The folder shown first, and after OK the folder chosen.
    const std::string& SelectedPath() const { return m_selectedPath; }
    void SetSelectedPath(std::string value) { m_selectedPath = std::move(value); }

    // OK with SelectedPath set, or Cancel (SelectedPath unchanged).
    DialogResult ShowDialog(Form* owner = nullptr);

    static std::shared_ptr<FolderChooser> Chooser();
    // Null restores the platform's dialog.
    static void SetChooser(std::shared_ptr<FolderChooser> chooser);

private:
    std::string m_description;
    std::string m_selectedPath;
};

}  // namespace Toolkit
