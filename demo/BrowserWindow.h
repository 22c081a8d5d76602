#pragma once
// The demo's main window: a title banner over the 3D thumbnail grid.
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>
#include <memory>
#include <optional>
#include <string>

#include "CommonControls/GridView3D/GridView3D.h"
#include "Toolkit/Form.h"
#include "TitleBanner.h"

namespace Demo {

struct BrowserOptions {
    std::optional<std::filesystem::path> folder;  // none: the built-in sample library
    Toolkit::Size clientSize{1280, 800};
};

class BrowserWindow : public Toolkit::Form {
public:
    explicit BrowserWindow(BrowserOptions options);

    CommonControls::GridView3D& GridView() const { return *m_gridView; }
    // Builds the model and puts the camera at the start. Called once the window has its size.
    void LoadLibrary();
    std::string Summary() const;
    // The scripted tour of screenshot mode: named steps, each a move of the view.
    std::vector<std::pair<std::string, std::function<void()>>> TourSteps();

private:
    void UpdateSubtitle();

    BrowserOptions m_options;
    TitleBanner* m_banner = nullptr;
    CommonControls::GridView3D* m_gridView = nullptr;
    std::shared_ptr<Host::GridView3DTableGroupList> m_model;
};

}  // namespace Demo
