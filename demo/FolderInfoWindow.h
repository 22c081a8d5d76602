#pragma once
// The browser's small information window (F7) on the skinned sub-window frame: the folder shown and
// how many photos, tables and selected photos it has. Moved by its title, resized by its grip,
// maximized by a double click on the title; closing it only hides it.
#include <string>

#include "CommonControls/WindowFramework/SubWindowBase.h"

namespace Demo {

struct FolderInfo {
    std::string folder;  // empty: the built-in sample library
    int photos = 0;
    int tables = 0;
    int selected = 0;
};

class FolderInfoWindow : public CommonControls::SubWindowBase {
public:
    FolderInfoWindow();
    ~FolderInfoWindow() override;

    const FolderInfo& Info() const { return m_info; }
    void SetInfo(const FolderInfo& info);

protected:
    void OnPaint(Toolkit::PaintEventArgs& e) override;
    void OnResize(Toolkit::EventArgs& e) override;

private:
    FolderInfo m_info;
};

}  // namespace Demo
