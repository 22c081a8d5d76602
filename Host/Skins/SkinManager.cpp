/*
 * Keeps the installed skins and the selected one, and tells listeners when the selection changes.
 * LoadSkins turns skin folders into SkinInfo objects and hands them to SetSkins, which replaces
 * the list and selects a skin again by name. SetSkins, SetSelectedSkin and SelectSkinByName all
 * end in Select, the one place that writes m_selected and raises SelectedSkinChanged. Warnings
 * from loading and from windows gather in a capped list without duplicates.
 */
#include "Host/Skins/SkinManager.h"

#include <algorithm>
#include <iostream>
#include <system_error>

#include "Toolkit/Application.h"
#include "Toolkit/Exceptions.h"

namespace Host {

SkinManager& SkinManager::Instance() {
    static SkinManager manager;
    return manager;
}

void SkinManager::LoadSkins(const std::vector<std::filesystem::path>& roots) {
    std::vector<SkinInfoPtr> found;
    for (const std::filesystem::path& root : roots) {
        std::error_code ec;
        // The error_code overloads stop a missing or unreadable root from throwing. An error
        // partway through a listing ends that root with the folders gathered so far.
        if (!std::filesystem::is_directory(root, ec)) continue;
        std::vector<std::filesystem::path> folders;
        for (std::filesystem::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_directory(ec)) folders.push_back(it->path());
        // Sorting the paths makes the order of Skins(), and which of two same-named skins wins,
        // the same on every run.
        std::sort(folders.begin(), folders.end());
        for (const std::filesystem::path& folder : folders) {
            std::string error;
            std::optional<SkinInfo> skin = SkinInfo::FromFolder(folder, &error);
            if (!skin) {
                ReportWarning("skin folder skipped: " + error);
                continue;
            }
            // The first skin of a name wins, so an earlier root takes precedence; a later
            // duplicate is dropped without a warning.
            const bool known = std::any_of(found.begin(), found.end(), [&](const SkinInfoPtr& s) { return s->Name() == skin->Name(); });
            if (!known) found.push_back(std::make_shared<const SkinInfo>(std::move(*skin)));
        }
    }
    SetSkins(std::move(found));
}

void SkinManager::SetSkins(std::vector<SkinInfoPtr> skins) {
    skins.erase(std::remove(skins.begin(), skins.end(), nullptr), skins.end());
    // The name is read before m_skins is replaced, because the new list may no longer hold the old
    // object.
    const std::string selectedName = m_selected ? m_selected->Name() : std::string();
    m_skins = std::move(skins);
    SkinInfoPtr keep;
    for (const SkinInfoPtr& s : m_skins)
        if (!selectedName.empty() && s->Name() == selectedName) keep = s;
    // When an equal skin stays selected, Select still moves m_selected to the object in the new
    // list, but raises no event.
    Select(keep ? keep : DefaultSkin());
}

SkinInfoPtr SkinManager::DefaultSkin() const {
    for (const SkinInfoPtr& s : m_skins)
        if (s->IsDefault()) return s;
    return m_skins.empty() ? nullptr : m_skins.front();
}

SkinInfoPtr SkinManager::FindInstalled(const SkinInfo& skin) const {
    for (const SkinInfoPtr& s : m_skins)
        if (*s == skin) return s;
    return nullptr;
}

void SkinManager::SetSelectedSkin(const SkinInfoPtr& value) {
    if (!value) throw Toolkit::ArgumentNullException("value");
    // The installed object is stored rather than the caller's, so NextSkin can find it by pointer.
    SkinInfoPtr installed = FindInstalled(*value);
    if (!installed) throw Toolkit::ArgumentException("value", "インストールされていないスキンです。");
    Select(std::move(installed));
}

bool SkinManager::SelectSkinByName(const std::string& name) {
    for (const SkinInfoPtr& s : m_skins)
        if (s->Name() == name) {
            Select(s);
            return true;
        }
    Select(DefaultSkin());
    return false;
}

SkinInfoPtr SkinManager::NextSkin() const {
    if (m_skins.empty()) return nullptr;
    const auto it = std::find(m_skins.begin(), m_skins.end(), m_selected);
    // Wraps: with skins A, B and C and C selected, the next is A. A selection that is not in the
    // list also gives A.
    if (it == m_skins.end() || std::next(it) == m_skins.end()) return m_skins.front();
    return *std::next(it);
}

void SkinManager::Select(SkinInfoPtr skin) {
    // Equal means the same name and folder, so replacing a skin with an equal one raises nothing.
    const bool same = (skin == nullptr && m_selected == nullptr) || (skin && m_selected && *skin == *m_selected);
    m_selected = std::move(skin);
    if (same) return;
    // Windows repaint from the handler: it must run where they live.
    if (Toolkit::Application::IsInitialized() && !Toolkit::Application::IsUiThread()) {
        Toolkit::Application::Invoke([this] {
            Toolkit::EventArgs e;
            OnSelectedSkinChanged(e);
        });
        return;
    }
    Toolkit::EventArgs e;
    OnSelectedSkinChanged(e);
}

void SkinManager::OnSelectedSkinChanged(Toolkit::EventArgs& e) { SelectedSkinChanged.Raise(this, e); }

void SkinManager::ReportWarning(const std::string& warning) {
    // The echo comes before the checks, so a warning that is dropped or repeated still reaches
    // stderr.
    if (m_echoWarnings) std::cerr << "skin: " << warning << "\n";
    if (m_warnings.size() >= MaxWarnings) return;
    if (std::find(m_warnings.begin(), m_warnings.end(), warning) != m_warnings.end()) return;
    m_warnings.push_back(warning);
}

}  // namespace Host
