#pragma once
// Where the browser's view stood on a folder when it was closed, by file path so that it survives a
// rebuilt library: the photo at the front table's key-cursor cell (its table comes to the front
// again), the camera's sideways and vertical offset, and the photo under the key cursor. A plain
// record; FolderViewHistory keeps and validates them.
#include <string>

namespace PhotoLibrary {

struct FolderViewRecord {
    // The folder's canonical path (FolderViewHistory::KeyOf).
    std::string Folder;
    // A photo of the front table (absolute path); the table that holds it comes to the front.
    std::string FrontItem;
    // The front table's index, for when FrontItem is not in the library.
    int FrontTable = 0;
    double CameraX = 0;
    double CameraY = 0;
    // The photo under the key cursor (absolute path); empty for none.
    std::string CursorItem;

    friend bool operator==(const FolderViewRecord&, const FolderViewRecord&) = default;
};

}  // namespace PhotoLibrary
