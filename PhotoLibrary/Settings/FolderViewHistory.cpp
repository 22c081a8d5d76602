/*
 * Keeps the per-folder view records as a most-recent-first list capped at Capacity and maps it to
 * numbered settings sections. Remember and Load both reject invalid records, and entries for a
 * folder already held are replaced or dropped. Find looks a folder up by its KeyOf form, and Save
 * rewrites every slot so the file mirrors the list in order.
 */
#include "PhotoLibrary/Settings/FolderViewHistory.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "Toolkit/Exceptions.h"

namespace PhotoLibrary {

namespace {

// Slot 3 gives the prefix "FolderView3/"; each field key is this prefix plus the field name.
std::string Section(int slot) { return "FolderView" + std::to_string(slot) + "/"; }

bool IsAbsolutePath(const std::string& text) { return !text.empty() && std::filesystem::path(text).is_absolute(); }

// Rejects NaN and infinities as well as magnitudes above MaximumCameraOffset; the bound itself
// passes.
bool IsSaneOffset(double value) { return std::isfinite(value) && std::abs(value) <= FolderViewHistory::MaximumCameraOffset; }

}  // namespace

std::string FolderViewHistory::KeyOf(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, ec);
    // When canonicalizing fails, the absolute path is only normalized lexically, so links are not
    // resolved on this path.
    if (ec) canonical = std::filesystem::absolute(folder, ec).lexically_normal();
    std::string key = canonical.string();
    // "/photos/" and "/photos" are one folder.
    while (key.size() > 1 && key.back() == '/') key.pop_back();
    return key;
}

bool FolderViewHistory::IsValid(const FolderViewRecord& r) {
    return IsAbsolutePath(r.Folder) && IsAbsolutePath(r.FrontItem) && (r.CursorItem.empty() || IsAbsolutePath(r.CursorItem)) &&
           r.FrontTable >= 0 && r.FrontTable <= MaximumTableIndex && IsSaneOffset(r.CameraX) && IsSaneOffset(r.CameraY);
}

std::optional<FolderViewRecord> FolderViewHistory::Find(const std::filesystem::path& folder) const {
    const std::string key = KeyOf(folder);
    for (const FolderViewRecord& record : m_records)
        if (record.Folder == key) return record;
    return std::nullopt;
}

void FolderViewHistory::Remember(const FolderViewRecord& record) {
    if (!IsValid(record)) throw Toolkit::ArgumentException("record", "フォルダーの表示位置が正しくありません。");
    // The folder's existing record is removed first, so after the insert at the front each folder
    // appears once.
    m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                   [&](const FolderViewRecord& r) { return r.Folder == record.Folder; }),
                    m_records.end());
    m_records.insert(m_records.begin(), record);
    // With Capacity 8, a ninth distinct folder pushes the last, oldest record out.
    if (m_records.size() > std::size_t(Capacity)) m_records.resize(std::size_t(Capacity));
}

void FolderViewHistory::Load(const Toolkit::SettingsStore& store, std::vector<std::string>& warnings) {
    m_records.clear();
    for (int slot = 1; slot <= Capacity; ++slot) {
        const std::string section = Section(slot);
        // Slots without a Folder key are skipped, so gaps in the numbering are allowed; kept
        // records stay in slot order, slot 1 first.
        if (!store.Contains(section + "Folder")) continue;
        // The store adds a warning when a value cannot be converted; comparing its warning count
        // before and after this slot's six reads detects a type failure in any of them.
        const std::size_t storeWarnings = store.Warnings().size();
        FolderViewRecord record;
        record.Folder = store.GetString(section + "Folder");
        record.FrontItem = store.GetString(section + "FrontItem");
        // The default of -1 fails IsValid, so a slot without FrontTable is dropped.
        record.FrontTable = store.GetInt(section + "FrontTable", -1);
        record.CameraX = store.GetDouble(section + "CameraX", 0);
        record.CameraY = store.GetDouble(section + "CameraY", 0);
        record.CursorItem = store.GetString(section + "CursorItem");
        const bool converted = store.Warnings().size() == storeWarnings;
        // A later slot for a folder already kept is dropped, so the lower-numbered, more recent
        // one wins.
        const bool duplicate = std::any_of(m_records.begin(), m_records.end(),
                                           [&](const FolderViewRecord& r) { return r.Folder == record.Folder; });
        if (!converted || !IsValid(record) || duplicate) {
            warnings.push_back("フォルダーの表示位置が正しくないため使いません: " + section.substr(0, section.size() - 1));
            continue;
        }
        m_records.push_back(std::move(record));
    }
}

void FolderViewHistory::Save(Toolkit::SettingsStore& store) const {
    static const char* const fields[] = {"Folder", "FrontItem", "FrontTable", "CameraX", "CameraY", "CursorItem"};
    // Every slot up to Capacity is cleared first so a shorter list leaves no stale slots; records
    // then go to consecutive slots from 1, closing any gaps Load allowed.
    for (int slot = 1; slot <= Capacity; ++slot)
        for (const char* field : fields) store.Remove(Section(slot) + field);
    int slot = 1;
    for (const FolderViewRecord& record : m_records) {
        const std::string section = Section(slot++);
        store.SetString(section + "Folder", record.Folder);
        store.SetString(section + "FrontItem", record.FrontItem);
        store.SetInt(section + "FrontTable", record.FrontTable);
        store.SetDouble(section + "CameraX", record.CameraX);
        store.SetDouble(section + "CameraY", record.CameraY);
        store.SetString(section + "CursorItem", record.CursorItem);
    }
}

}  // namespace PhotoLibrary
