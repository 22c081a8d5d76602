// Reads a settings file in a process of its own and prints what it found, one "name=value" line
// each, so that tests can check what a fresh process sees after a save (nothing cached in memory).
//
//   cc_settings_probe --store PATH   every key of the file, then its warnings
//   cc_settings_probe --host PATH    the demo's settings, then the warnings (with the photo library)
#include <cstdio>
#include <cstring>
#include <string>

#ifdef CC_PROBE_HOST_SETTINGS
#include "PhotoLibrary/Settings/HostSettings.h"
#endif
#include "Toolkit/SettingsStore.h"

namespace {

std::string Text(const Toolkit::Rectangle& r) {
    return std::to_string(r.X) + "," + std::to_string(r.Y) + "," + std::to_string(r.Width) + "," + std::to_string(r.Height);
}

void PrintWarnings(const std::vector<std::string>& warnings) {
    std::printf("warnings=%zu\n", warnings.size());
    for (const auto& w : warnings) std::fprintf(stderr, "%s\n", w.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: cc_settings_probe --store|--host PATH\n");
        return 2;
    }
    if (std::strcmp(argv[1], "--store") == 0) {
        Toolkit::SettingsStore store;
        store.Load(argv[2]);
        const std::vector<std::string> loadWarnings = store.Warnings();
        for (const auto& key : store.Keys()) {
            // A rectangle is the one value that is not text in the file.
            const std::size_t before = store.Warnings().size();
            std::string value = store.GetString(key);
            if (store.Warnings().size() != before) {
                value = "rect:" + Text(store.GetRectangle(key, {}));
            }
            std::printf("%s=%s\n", key.c_str(), value.c_str());
        }
        PrintWarnings(loadWarnings);
        return 0;
    }
#ifdef CC_PROBE_HOST_SETTINGS
    if (std::strcmp(argv[1], "--host") == 0) {
        PhotoLibrary::HostSettings settings;
        settings.Load(argv[2]);
        std::printf("scrollDuration=%d\n", settings.ScrollDuration());
        std::printf("thumbnailTextInfo=%d\n", settings.ThumbnailTextInfo());
        std::printf("popupPreview=%d\n", settings.PopupPreview());
        std::printf("lastFolder=%s\n", settings.LastFolder().c_str());
        std::printf("recursiveScan=%d\n", settings.RecursiveScan());
        std::printf("windowBounds=%s\n", settings.WindowBounds() ? Text(*settings.WindowBounds()).c_str() : "none");
        std::printf("windowMaximized=%d\n", settings.WindowMaximized());
        std::printf("selectedSkin=%s\n", settings.SelectedSkin().c_str());
        PrintWarnings(settings.Warnings());
        return 0;
    }
#endif
    std::fprintf(stderr, "cc_settings_probe: unknown mode %s\n", argv[1]);
    return 2;
}
