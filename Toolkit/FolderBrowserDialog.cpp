/*
 * Routes ShowDialog through one process-wide FolderChooser. The chooser is created on first use as
 * a wrapper around Qt's directory picker and can be swapped, for example by tests. The shared
 * pointer is read and replaced under a single mutex.
 */
#include "Toolkit/FolderBrowserDialog.h"

#include <QFileDialog>
#include <mutex>

#include "Toolkit/Application.h"
#include "Toolkit/Internal/ControlWidget.h"

namespace Toolkit {

namespace {

std::mutex g_mutex;
std::shared_ptr<FolderChooser> g_chooser;

class NativeFolderChooser : public FolderChooser {
public:
    std::optional<std::string> Choose(Form* owner, const std::string& description, const std::string& initialPath) override {
        std::optional<std::string> chosen;
        // The picker runs through Application::Invoke and writes its answer into chosen by
        // reference. An empty string from the picker is taken as a cancel.
        Application::Invoke([&] {
            QWidget* parent = owner ? Internal::WidgetOf(*owner) : nullptr;
            const QString dir = QFileDialog::getExistingDirectory(parent, QString::fromStdString(description),
                                                                  QString::fromStdString(initialPath), QFileDialog::ShowDirsOnly);
            if (!dir.isEmpty()) chosen = dir.toStdString();
        });
        return chosen;
    }
};

}  // namespace

DialogResult FolderBrowserDialog::ShowDialog(Form* owner) {
    // Chooser hands back its own shared_ptr, so a SetChooser during the dialog cannot destroy the
    // chooser in use.
    std::optional<std::string> chosen = Chooser()->Choose(owner, m_description, m_selectedPath);
    if (!chosen) return DialogResult::Cancel;
    m_selectedPath = *chosen;
    return DialogResult::OK;
}

std::shared_ptr<FolderChooser> FolderBrowserDialog::Chooser() {
    std::lock_guard lock(g_mutex);
    // A null chooser, at start or after SetChooser(nullptr), is replaced here by the platform
    // chooser.
    if (!g_chooser) g_chooser = std::make_shared<NativeFolderChooser>();
    return g_chooser;
}

void FolderBrowserDialog::SetChooser(std::shared_ptr<FolderChooser> chooser) {
    std::lock_guard lock(g_mutex);
    g_chooser = std::move(chooser);
}

}  // namespace Toolkit
