#pragma once
// The browser's mode tabs and logos. A bar under the banner (Shift+F11, or --mode-tabs at start)
// holds one ModeViewTab per library mode: "フォルダー" (when a folder was given) and "サンプル",
// each with two views, 8 or 4 columns a table. Clicking a tab or one of its view buttons shows that
// library in that view. The logos sit at the right end of the banner.
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "CommonControls/Controls/LogoDataFlowLayoutPanel.h"
#include "CommonControls/Controls/ModeViewTab.h"
#include "Host/Services/ServiceBase.h"
#include "Toolkit/Panel.h"

namespace Demo {

class TitleBanner;

enum class LibraryMode { Folder, Sample };

struct ModeChoice {
    LibraryMode mode = LibraryMode::Sample;
    int columns = 8;
    friend bool operator==(const ModeChoice&, const ModeChoice&) = default;
};

class ModeWiring {
public:
    static constexpr int BarHeight = 72;
    static constexpr int LogoAreaWidth = 180;

    // bar and banner are not owned and outlive the wiring; apply shows a choice.
    ModeWiring(Toolkit::Panel& bar, TitleBanner& banner, bool hasFolder, ModeChoice initial,
               std::function<void(ModeChoice)> apply);
    ~ModeWiring();
    ModeWiring(const ModeWiring&) = delete;
    ModeWiring& operator=(const ModeWiring&) = delete;

    const ModeChoice& Current() const { return m_current; }
    // The tab of the mode (null for a folder tab without a folder).
    CommonControls::ModeViewTab* Tab(LibraryMode mode) const;
    CommonControls::LogoDataFlowLayoutPanel& Logos() const { return *m_logos; }
    void WriteState(std::ostream& out) const;

    static std::shared_ptr<Toolkit::Bitmap> MakeLogo(const std::string& text, Toolkit::Color back);

private:
    struct Mode {
        LibraryMode mode;
        std::unique_ptr<Host::ServiceBase> service;
        CommonControls::ModeViewTab* tab = nullptr;
    };
    void AddMode(Toolkit::Panel& bar, LibraryMode mode, const char* name, int x);
    void Choose(Mode& mode);
    void ShowSelection(const Mode& mode);

    std::vector<std::unique_ptr<Mode>> m_modes;
    std::function<void(ModeChoice)> m_apply;
    ModeChoice m_current;
    bool m_updating = false;
    CommonControls::LogoDataFlowLayoutPanel* m_logos = nullptr;
    std::shared_ptr<CommonControls::LogoDataFlowLayoutPanel::LogoCollection> m_logoData;
    std::vector<Toolkit::Subscription> m_subscriptions;
};

}  // namespace Demo
