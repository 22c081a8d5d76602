#pragma once
// Where the browser opens on a folder that is scanned in batches: where the user left it (the saved
// view of the folder) or else at the newest day, which is the last table (tables stand oldest
// first). The first batches come in the file system's order, so the library they make starts on an
// arbitrary day; the window shows them at once, and this class puts the view in its place once the
// library says enough:
//   - a saved view is restored as soon as a photo it names (the front table's, else the key
//     cursor's) is in the library: its table exists, and later rebuilds keep the view on it;
//   - without a saved view, the newest day is taken once the scan has settled: it completed, or
//     the settle time passed (ScanProgress::TimeUp) and the library found so far is used, since a
//     big folder's scan may take far longer than anyone waits for the first screen;
//   - a saved view whose photos are not in the completed library is stale: the newest day.
// It places the view once. Once the user moved (a key, a click, the wheel), it never places it.
#include <optional>
#include <string>

#include "CommonControls/GridView3D/GridView3D.h"
#include "PhotoLibrary/Settings/FolderViewRecord.h"

namespace Demo {

enum class ScanProgress { Partial, TimeUp, Complete };

class OpeningPlacement {
public:
    explicit OpeningPlacement(std::optional<PhotoLibrary::FolderViewRecord> saved = std::nullopt);

    const std::optional<PhotoLibrary::FolderViewRecord>& Saved() const { return m_saved; }
    // Placed, or given up because the user moved.
    bool IsDone() const { return m_done; }
    bool UserMoved() const { return m_userMoved; }
    // From now on the view is the user's.
    void SetUserMoved();

    // Places the view on the model it shows, if the progress allows it; true when it did.
    bool TryPlace(CommonControls::GridView3D& view, ScanProgress progress);

    // Where the view stands, as the record of folderKey; none without a front table.
    static std::optional<PhotoLibrary::FolderViewRecord> Capture(CommonControls::GridView3D& view, const std::string& folderKey);
    // Brings the view to the record; false (nothing changed) when neither of its photos is in the model.
    static bool Restore(CommonControls::GridView3D& view, const PhotoLibrary::FolderViewRecord& record);
    // The key cursor on the first photo of the last table, seen as the view's first position.
    static void PlaceAtNewestDay(CommonControls::GridView3D& view);

private:
    std::optional<PhotoLibrary::FolderViewRecord> m_saved;
    bool m_userMoved = false;
    bool m_done = false;
};

}  // namespace Demo
