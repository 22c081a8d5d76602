#pragma once
// The skins installed with the program and the one in force. Windows apply SelectedSkin() at
// construction and again on SelectedSkinChanged (see CommonControls::SkinBinding).
//
// The host finds the skins (LoadSkins over its skin folders), restores the user's choice by name
// (SelectSkinByName: an unknown name falls back to the default skin) and persists SelectedSkin()'s
// name itself. Problems found on the way (folders without a readable description, broken resource
// files reported by the windows) are collected in Warnings() for the host to show and written to
// stderr.
#include <filesystem>
#include <string>
#include <vector>

#include "Host/Skins/SkinInfo.h"
#include "Toolkit/Event.h"
#include "Toolkit/Object.h"

namespace Host {

class SkinManager : public Toolkit::Object {
public:
    // Warnings beyond this many are dropped (a broken skin applied again on every change would
    // otherwise grow the list without end).
    static constexpr std::size_t MaxWarnings = 200;

    // The process-wide manager.
    static SkinManager& Instance();
    SkinManager() = default;
    SkinManager(const SkinManager&) = delete;
    SkinManager& operator=(const SkinManager&) = delete;

    // Replaces the installed skins with those found in the subfolders of each root (in folder-name
    // order; a name found before is not added twice). The selection is kept when the new list holds
    // a skin of the same name, else the default is selected (which raises SelectedSkinChanged when
    // it changed). Missing roots are skipped silently.
    void LoadSkins(const std::vector<std::filesystem::path>& roots);
    void SetSkins(std::vector<SkinInfoPtr> skins);
    const std::vector<SkinInfoPtr>& Skins() const { return m_skins; }
    // The skin marked default, else the first; null when no skin is installed.
    SkinInfoPtr DefaultSkin() const;
    // The skin in force; null when no skin is installed.
    const SkinInfoPtr& SelectedSkin() const { return m_selected; }
    // value must be one of Skins() (compared by name and folder): ArgumentNullException("value") for
    // null, ArgumentException("value") for another. Raises SelectedSkinChanged (on the user-interface
    // thread: a call from another thread waits there) when the skin changes.
    void SetSelectedSkin(const SkinInfoPtr& value);
    // Selects the installed skin of that name; an unknown name selects the default and returns false.
    bool SelectSkinByName(const std::string& name);
    // The next installed skin after the selected one, wrapping (null without skins).
    SkinInfoPtr NextSkin() const;

    void ReportWarning(const std::string& warning);
    void ReportWarnings(const std::vector<std::string>& warnings) {
        for (const std::string& w : warnings) ReportWarning(w);
    }
    const std::vector<std::string>& Warnings() const { return m_warnings; }
    // Whether ReportWarning also writes to stderr (on by default).
    void SetEchoWarnings(bool value) { m_echoWarnings = value; }

    Toolkit::Event<Toolkit::EventArgs> SelectedSkinChanged;

protected:
    virtual void OnSelectedSkinChanged(Toolkit::EventArgs& e);

private:
    SkinInfoPtr FindInstalled(const SkinInfo& skin) const;
    void Select(SkinInfoPtr skin);

    std::vector<SkinInfoPtr> m_skins;
    SkinInfoPtr m_selected;
    std::vector<std::string> m_warnings;
    bool m_echoWarnings = true;
};

}  // namespace Host
