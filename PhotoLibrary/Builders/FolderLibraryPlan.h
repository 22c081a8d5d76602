#pragma once
// What a folder library will look like, in plain values: its groups, their tables and the objects
// of each table in order. FolderLibraryBuilder::Plan makes it on any thread (it reads no view and no
// interface object); FolderLibraryBuilder::Instantiate turns it into a grid model on the interface
// thread through the view's factories.
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PhotoLibrary/Builders/FolderScanner.h"
#include "PhotoLibrary/Media/FileMediaObject.h"

namespace PhotoLibrary {

enum class FolderTableUnit { Day, Month };

struct FolderLibraryPlan {
    struct Table {
        int Year = 0, Month = 0, Day = 0;  // day 1 for a month table
        std::chrono::system_clock::time_point Date;  // local midnight of that day
        std::vector<std::shared_ptr<FileMediaObject>> Objects;
    };
    struct Group {
        std::string Name;
        int Rows = 0;  // rows of its tallest table
        std::vector<Table> Tables;
    };

    FolderTableUnit Unit = FolderTableUnit::Day;
    std::vector<Group> Groups;
    // Every object in table order.
    std::vector<std::shared_ptr<FileMediaObject>> Objects;
    // Known files whose size, time or date changed: their objects take the new values when the
    // plan is instantiated (on the interface thread, where their pictures are dropped).
    std::vector<std::pair<std::shared_ptr<FileMediaObject>, ScannedFile>> Changed;
};

}  // namespace PhotoLibrary
