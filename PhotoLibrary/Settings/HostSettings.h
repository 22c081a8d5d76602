#pragma once
// The host application's own settings file: the scroll speed of the grid views, the browser's
// persisted choices and the main window's placement.
//
// Load never throws for the file's contents: every value that is missing, of the wrong type or out
// of range falls back to its own default, and Warnings() says which and why; a corrupt or unreadable
// file gives all defaults. Save reports its failure through the result (the old file then stays as
// it was). Keys this version does not know, and known keys whose text it could not use, are written
// back exactly as they were read, so that an older build (or another tool writing the same file)
// does not lose its settings; a known value is rewritten only when the program changed it. A
// damaged file is kept beside the new one as a time-stamped backup (see SettingsStore).
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Host/Services/CommonGridViewSettings.h"
#include "PhotoLibrary/Settings/FolderViewHistory.h"
#include "Toolkit/Event.h"
#include "Toolkit/Geometry.h"
#include "Toolkit/SettingsStore.h"

namespace PhotoLibrary {

class HostSettings {
public:
    static constexpr int MinimumScrollDuration = 0;
    static constexpr int MaximumScrollDuration = 5000;
    // Window bounds outside these limits are a collapsed or runaway window, not a choice.
    static constexpr int MinimumWindowSize = 64;
    static constexpr int MaximumWindowSize = 16384;
    static constexpr int MaximumWindowOffset = 32767;

    // $XDG_CONFIG_HOME/CommonControls/cc-demo.conf (~/.config when the variable is not set).
    static std::filesystem::path DefaultPath();

    // Duration of a camera animation in milliseconds (the grid views' scroll speed).
    int ScrollDuration() const { return m_scrollDuration; }
    void SetScrollDuration(int value);  // outside [Minimum, Maximum]: ArgumentOutOfRangeException("value")

    // Whether the thumbnails show their text information.
    bool ThumbnailTextInfo() const { return m_thumbnailTextInfo; }
    void SetThumbnailTextInfo(bool value) { m_thumbnailTextInfo = value; }
    // Whether hovering a thumbnail opens the popup preview.
    bool PopupPreview() const { return m_popupPreview; }
    void SetPopupPreview(bool value) { m_popupPreview = value; }
    // The folder browsed last: an absolute path, or empty for the built-in sample library.
    const std::string& LastFolder() const { return m_lastFolder; }
    void SetLastFolder(const std::string& value);  // relative path: ArgumentException("value")
    // Whether a folder is scanned with its subfolders.
    bool RecursiveScan() const { return m_recursiveScan; }
    void SetRecursiveScan(bool value) { m_recursiveScan = value; }

    // The name of the skin chosen last; empty: the default skin.
    const std::string& SelectedSkin() const { return m_selectedSkin; }
    void SetSelectedSkin(const std::string& value) { m_selectedSkin = value; }

    // The main window's normal bounds (none: let the window choose) and whether it was maximized.
    const std::optional<Toolkit::Rectangle>& WindowBounds() const { return m_windowBounds; }
    void SetWindowBounds(const std::optional<Toolkit::Rectangle>& value);  // out of limits: ArgumentOutOfRangeException("value")
    bool WindowMaximized() const { return m_windowMaximized; }
    void SetWindowMaximized(bool value) { m_windowMaximized = value; }

    // Where the view stood on the folders browsed last.
    FolderViewHistory& FolderViews() { return m_folderViews; }
    const FolderViewHistory& FolderViews() const { return m_folderViews; }

    // The floating panels: whether the axis description window opens at start, the milliseconds
    // until it closes itself, and whether the depth bar shows its date column.
    bool ShowAxisDescriptionWindow() const { return m_panels.showAxisDescriptionWindow; }
    void SetShowAxisDescriptionWindow(bool value) { m_panels.showAxisDescriptionWindow = value; }
    int AxisDescriptionAutoCloseTime() const { return m_panels.autoCloseTime; }
    void SetAxisDescriptionAutoCloseTime(int value) { m_panels.autoCloseTime = value; }
    bool ViewDateOnDepthPanel() const { return m_panels.viewDateOnDepthPanel; }
    void SetViewDateOnDepthPanel(bool value) { m_panels.viewDateOnDepthPanel = value; }

    // The command tray's placement (the photo service's): bounds, window state (0 normal, 2
    // maximised), splitter distance and the list header's state line. No bounds: none stored.
    struct CommandTrayPlacement {
        std::optional<Toolkit::Rectangle> bounds;
        int state = 0;
        int splitterDistance = 276;
        std::string headerState;
        bool operator==(const CommandTrayPlacement&) const = default;
    };
    const CommandTrayPlacement& CommandTray() const { return m_commandTray; }
    void SetCommandTray(const CommandTrayPlacement& value) { m_commandTray = value; }

    static bool IsValidScrollDuration(int value) { return value >= MinimumScrollDuration && value <= MaximumScrollDuration; }
    static bool IsValidWindowBounds(const Toolkit::Rectangle& r);

    // Replaces every value with the file's (or its default) and replaces the warnings.
    void Load(const std::filesystem::path& path);
    const std::vector<std::string>& Warnings() const { return m_warnings; }

    // backupTime names the backup of a damaged file (the current time when not given).
    [[nodiscard]] Toolkit::SaveResult Save(const std::filesystem::path& path,
                                           Toolkit::FileWriter& writer = Toolkit::FileWriter::Default(),
                                           std::optional<std::time_t> backupTime = std::nullopt) const;

    // Gives the grid views the scroll speed: sets the shared settings' duration and saves them, which
    // makes every grid view re-read it.
    void ApplyScrollDuration(Host::CommonGridViewSettings& target) const;
    // Keeps ScrollDuration following the shared settings: each time they are saved (by a settings
    // dialog, say) their duration is copied here, if it is in range. Ends with the subscription.
    [[nodiscard]] Toolkit::Subscription TrackScrollDuration(Host::CommonGridViewSettings& source);

private:
    int m_scrollDuration = Host::CommonGridViewSettings::DefaultDurationTime;
    bool m_thumbnailTextInfo = true;  // a click shows the photo's properties
    bool m_popupPreview = true;
    std::string m_lastFolder;
    bool m_recursiveScan = false;
    std::optional<Toolkit::Rectangle> m_windowBounds;
    bool m_windowMaximized = false;
    std::string m_selectedSkin;
    FolderViewHistory m_folderViews;

    // The values as Load left them: a value still equal to its loaded one is not rewritten, so that
    // text this version could not use stays in the file.
    struct Loaded {
        int scrollDuration = Host::CommonGridViewSettings::DefaultDurationTime;
        bool thumbnailTextInfo = true;
        bool popupPreview = true;
        std::string lastFolder;
        bool recursiveScan = false;
        std::optional<Toolkit::Rectangle> windowBounds;
        bool windowMaximized = false;
        std::string selectedSkin;
    };
    Loaded m_loaded;
    struct PanelChoices {
        bool showAxisDescriptionWindow = true;
        int autoCloseTime = 10000;
        bool viewDateOnDepthPanel = true;
    };
    PanelChoices m_panels;
    PanelChoices m_loadedPanels;
    CommandTrayPlacement m_commandTray;
    CommandTrayPlacement m_loadedCommandTray;

    Toolkit::SettingsStore m_store;  // the loaded file, for the keys this version does not know
    std::vector<std::string> m_warnings;
};

}  // namespace PhotoLibrary
