#pragma once
// The views of the folders browsed last (FolderViewRecord), most recent first, at most Capacity of
// them, kept in the host settings file under the sections FolderView1 .. FolderView<Capacity>.
//
// Load never throws for the file's contents: an entry with a missing or relative folder, a relative
// photo path, an out-of-range table index or a camera offset that is not a finite number of sane
// size is dropped whole (with a warning), as is a second entry for the same folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "PhotoLibrary/Settings/FolderViewRecord.h"
#include "Toolkit/SettingsStore.h"

namespace PhotoLibrary {

class FolderViewHistory {
public:
    static constexpr int Capacity = 8;
    // Camera offsets beyond this are not a place in any library.
    static constexpr double MaximumCameraOffset = 1.0e7;
    static constexpr int MaximumTableIndex = 1000000;

    // The key of a folder: its canonical path (links resolved), else its absolute normal form.
    static std::string KeyOf(const std::filesystem::path& folder);
    static bool IsValid(const FolderViewRecord& record);

    const std::vector<FolderViewRecord>& Records() const { return m_records; }
    // The record of the folder (any spelling of its path), or none.
    std::optional<FolderViewRecord> Find(const std::filesystem::path& folder) const;
    // Puts the record first, replacing the folder's older one; the oldest beyond Capacity goes.
    // An invalid record throws ArgumentException("record").
    void Remember(const FolderViewRecord& record);
    void Clear() { m_records.clear(); }

    // Replaces the records with the store's; what is dropped is added to warnings.
    void Load(const Toolkit::SettingsStore& store, std::vector<std::string>& warnings);
    // Writes the records into the store, removing the slots no record fills.
    void Save(Toolkit::SettingsStore& store) const;

private:
    std::vector<FolderViewRecord> m_records;
};

}  // namespace PhotoLibrary
