/*
 * Holds the host program's settings as typed fields, fills them from a SettingsStore file with
 * range checks, and writes them back over a copy of the loaded store. Load resets the object,
 * reads each key with the current field as default, turns rejected values into warnings and
 * snapshots the results. Save compares against those snapshots to decide which keys to rewrite, so
 * it is meant to follow Load. The scroll-duration pair links that field to the shared grid-view
 * settings in both directions.
 */
#include "PhotoLibrary/Settings/HostSettings.h"

#include "Toolkit/Exceptions.h"
#include "Toolkit/StandardPaths.h"

namespace PhotoLibrary {

namespace {

// Keys are "Section/Name" paths in the store; Load and Save must use the same constant for a
// value.
constexpr const char* kScrollDuration = "GridView/ScrollDuration";
constexpr const char* kThumbnailTextInfo = "GridView/ThumbnailTextInfo";
constexpr const char* kPopupPreview = "GridView/PopupPreview";
constexpr const char* kShowAxisDescriptionWindow = "AxisDescriptionWindow/ShowAxisDescriptionWindow";
constexpr const char* kAutoCloseTime = "AxisDescriptionWindow/AutoCloseTime";
constexpr const char* kCommandTrayBounds = "CommandTray/Bounds";
constexpr const char* kCommandTrayState = "CommandTray/State";
constexpr const char* kCommandTraySplitter = "CommandTray/SplitterDistance";
constexpr const char* kCommandTrayHeader = "CommandTray/HeaderState";
constexpr const char* kViewDateOnDepthPanel = "DepthScrollBar/ViewDateOnDepthPanel";
constexpr const char* kLastFolder = "Browser/LastFolder";
constexpr const char* kRecursiveScan = "Browser/RecursiveScan";
constexpr const char* kWindowBounds = "Window/Bounds";
constexpr const char* kWindowMaximized = "Window/Maximized";
constexpr const char* kSelectedSkin = "Appearance/Skin";

}  // namespace

std::filesystem::path HostSettings::DefaultPath() {
    return Toolkit::StandardPaths::AppConfigLocation("CommonControls") / "cc-demo.conf";
}

// All limits are inclusive: a width or height from 64 to 16384 and an X or Y from -32767 to 32767
// pass.
bool HostSettings::IsValidWindowBounds(const Toolkit::Rectangle& r) {
    return r.Width >= MinimumWindowSize && r.Width <= MaximumWindowSize && r.Height >= MinimumWindowSize &&
           r.Height <= MaximumWindowSize && r.X >= -MaximumWindowOffset && r.X <= MaximumWindowOffset &&
           r.Y >= -MaximumWindowOffset && r.Y <= MaximumWindowOffset;
}

void HostSettings::SetScrollDuration(int value) {
    if (!IsValidScrollDuration(value)) throw Toolkit::ArgumentOutOfRangeException("value");
    m_scrollDuration = value;
}

void HostSettings::SetLastFolder(const std::string& value) {
    // Only a non-empty relative path throws; an empty value is accepted.
    if (!value.empty() && !std::filesystem::path(value).is_absolute())
        throw Toolkit::ArgumentException("value", "絶対パスを指定してください。");
    m_lastFolder = value;
}

void HostSettings::SetWindowBounds(const std::optional<Toolkit::Rectangle>& value) {
    if (value && !IsValidWindowBounds(*value)) throw Toolkit::ArgumentOutOfRangeException("value");
    m_windowBounds = value;
}

void HostSettings::Load(const std::filesystem::path& path) {
    *this = HostSettings();
    m_store.Load(path);
    const auto& store = m_store;
    auto rejected = [this](const char* key) { m_warnings.push_back(std::string("設定値が範囲外のため既定値を使います: ") + key); };

    // A missing key keeps the default; a value outside 0..5000 keeps it too and adds a warning.
    const int duration = store.GetInt(kScrollDuration, m_scrollDuration);
    if (IsValidScrollDuration(duration)) m_scrollDuration = duration;
    else rejected(kScrollDuration);

    // These values get no range check; whatever the store returns is taken.
    m_thumbnailTextInfo = store.GetBool(kThumbnailTextInfo, m_thumbnailTextInfo);
    m_popupPreview = store.GetBool(kPopupPreview, m_popupPreview);
    m_recursiveScan = store.GetBool(kRecursiveScan, m_recursiveScan);
    m_windowMaximized = store.GetBool(kWindowMaximized, m_windowMaximized);
    m_selectedSkin = store.GetString(kSelectedSkin, m_selectedSkin);

    const std::string folder = store.GetString(kLastFolder, m_lastFolder);
    if (folder.empty() || std::filesystem::path(folder).is_absolute()) m_lastFolder = folder;
    else rejected(kLastFolder);

    // Only a present key is read; when its conversion fails the store has already warned, so the
    // bounds stay none with no second warning, and only a convertible rectangle outside the limits
    // adds one.
    if (store.Contains(kWindowBounds)) {
        const std::size_t typeWarnings = store.Warnings().size();
        const Toolkit::Rectangle bounds = store.GetRectangle(kWindowBounds, {});
        if (store.Warnings().size() == typeWarnings) {
            if (IsValidWindowBounds(bounds)) m_windowBounds = bounds;
            else rejected(kWindowBounds);
        }
    }

    // Folder-view warnings go into m_warnings, so after the reorder below they follow the store's
    // warnings.
    m_folderViews.Load(store, m_warnings);
    m_panels.showAxisDescriptionWindow = store.GetBool(kShowAxisDescriptionWindow, m_panels.showAxisDescriptionWindow);
    // The auto-close time is taken without a range check.
    m_panels.autoCloseTime = store.GetInt(kAutoCloseTime, m_panels.autoCloseTime);
    m_panels.viewDateOnDepthPanel = store.GetBool(kViewDateOnDepthPanel, m_panels.viewDateOnDepthPanel);
    // Panel keys are rewritten by Save only when the panel values differ from this snapshot.
    m_loadedPanels = m_panels;
    m_commandTray = {};
    if (store.Contains(kCommandTrayBounds)) {
        const std::size_t typeWarnings = store.Warnings().size();
        const Toolkit::Rectangle bounds = store.GetRectangle(kCommandTrayBounds, {});
        if (store.Warnings().size() == typeWarnings) {
            if (IsValidWindowBounds(bounds)) m_commandTray.bounds = bounds;
            else rejected(kCommandTrayBounds);
        }
    }
    const int trayState = store.GetInt(kCommandTrayState, 0);
    // Any state other than 2, including 1 or a missing key, becomes 0.
    m_commandTray.state = trayState == 2 ? 2 : 0;
    const int splitter = store.GetInt(kCommandTraySplitter, m_commandTray.splitterDistance);
    // Accepts 0..10000 inclusive; otherwise the default 276 stays and a warning is added.
    if (splitter >= 0 && splitter <= 10000) m_commandTray.splitterDistance = splitter;
    else rejected(kCommandTraySplitter);
    m_commandTray.headerState = store.GetString(kCommandTrayHeader, "");
    m_loadedCommandTray = m_commandTray;

    // The store's warnings (unreadable file, wrong types) come first: they explain the later ones.
    std::vector<std::string> warnings = store.Warnings();
    warnings.insert(warnings.end(), m_warnings.begin(), m_warnings.end());
    m_warnings = std::move(warnings);

    // The aggregate fills Loaded's fields in declaration order, so this list must keep that order.
    m_loaded = {m_scrollDuration, m_thumbnailTextInfo, m_popupPreview, m_lastFolder,
                m_recursiveScan,  m_windowBounds,      m_windowMaximized,  m_selectedSkin};
}

Toolkit::SaveResult HostSettings::Save(const std::filesystem::path& path, Toolkit::FileWriter& writer,
                                       std::optional<std::time_t> backupTime) const {
    // Works on a copy so Save stays const and the keys this code never sets, unknown ones
    // included, go out with their loaded text.
    Toolkit::SettingsStore store = m_store;
    // A key the file held keeps its text (even text this version could not read) unless the value
    // changed since Load; a key the file lacked is written.
    auto needs = [&store](const char* key, bool changed) { return changed || !store.ContainsEntry(key); };
    if (needs(kScrollDuration, m_scrollDuration != m_loaded.scrollDuration)) store.SetInt(kScrollDuration, m_scrollDuration);
    if (needs(kThumbnailTextInfo, m_thumbnailTextInfo != m_loaded.thumbnailTextInfo))
        store.SetBool(kThumbnailTextInfo, m_thumbnailTextInfo);
    if (needs(kPopupPreview, m_popupPreview != m_loaded.popupPreview)) store.SetBool(kPopupPreview, m_popupPreview);
    if (needs(kLastFolder, m_lastFolder != m_loaded.lastFolder)) store.SetString(kLastFolder, m_lastFolder);
    if (needs(kRecursiveScan, m_recursiveScan != m_loaded.recursiveScan)) store.SetBool(kRecursiveScan, m_recursiveScan);
    // Bounds are written when they changed or when set but absent from the file; a change to none
    // removes the key.
    if (m_windowBounds != m_loaded.windowBounds || (m_windowBounds && !store.ContainsEntry(kWindowBounds))) {
        if (m_windowBounds) store.SetRectangle(kWindowBounds, *m_windowBounds);
        else store.Remove(kWindowBounds);
    }
    if (needs(kWindowMaximized, m_windowMaximized != m_loaded.windowMaximized))
        store.SetBool(kWindowMaximized, m_windowMaximized);
    if (needs(kSelectedSkin, m_selectedSkin != m_loaded.selectedSkin)) store.SetString(kSelectedSkin, m_selectedSkin);
    // The folder views are rewritten in full rather than compared with the loaded ones.
    m_folderViews.Save(store);
    if (needs(kShowAxisDescriptionWindow, m_panels.showAxisDescriptionWindow != m_loadedPanels.showAxisDescriptionWindow))
        store.SetBool(kShowAxisDescriptionWindow, m_panels.showAxisDescriptionWindow);
    if (needs(kAutoCloseTime, m_panels.autoCloseTime != m_loadedPanels.autoCloseTime))
        store.SetInt(kAutoCloseTime, m_panels.autoCloseTime);
    if (needs(kViewDateOnDepthPanel, m_panels.viewDateOnDepthPanel != m_loadedPanels.viewDateOnDepthPanel))
        store.SetBool(kViewDateOnDepthPanel, m_panels.viewDateOnDepthPanel);
    // The four tray keys are written together only when the placement as a whole differs from the
    // loaded one; otherwise the file's tray keys, present or missing, stay as they were.
    if (m_commandTray != m_loadedCommandTray) {
        if (m_commandTray.bounds) store.SetRectangle(kCommandTrayBounds, *m_commandTray.bounds);
        else store.Remove(kCommandTrayBounds);
        store.SetInt(kCommandTrayState, m_commandTray.state);
        store.SetInt(kCommandTraySplitter, m_commandTray.splitterDistance);
        store.SetString(kCommandTrayHeader, m_commandTray.headerState);
    }
    // The result carries any write failure; m_store itself is left unchanged.
    return store.Save(path, writer, backupTime);
}

void HostSettings::ApplyScrollDuration(Host::CommonGridViewSettings& target) const {
    target.SetCurrentDurationTime(m_scrollDuration);
    target.Save();
}

Toolkit::Subscription HostSettings::TrackScrollDuration(Host::CommonGridViewSettings& source) {
    // The handler captures this and a reference to source, so both must outlive the returned
    // subscription; a duration outside 0..5000 is ignored.
    return source.SettingsSaving.Subscribe([this, &source](Toolkit::Object*, Toolkit::EventArgs&) {
        if (IsValidScrollDuration(source.CurrentDurationTime())) m_scrollDuration = source.CurrentDurationTime();
    });
}

}  // namespace PhotoLibrary
