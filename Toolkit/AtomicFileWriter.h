#pragma once
// Replaces a file's contents all at once or not at all.
//
// The bytes go to a new temporary file with a unique hidden name in the same folder, written in
// checked chunks, flushed to the disk (fsync) and closed, and only then renamed over the old file;
// the folder is flushed after the rename. A reader sees either the old or the new contents, never a
// mix, and a power loss after a successful write keeps the new contents. On any failure the
// temporary file is removed and the old file stays byte-identical.
//
// A symbolic link is followed: its target is replaced, the link stays. Without a mode the new file
// keeps the mode of the file it replaces (a private file stays private), or gets 0666 less the
// umask; with a mode it gets exactly that mode, whatever the umask and the old file's mode.
// Missing parent folders are created or reported, as MissingFolderPolicy says.
//
// Failures are reported through the result, never by throwing: a full disk or a read-only folder is
// an expected event that the caller shows or logs. Write may be called from several threads at
// once (two writers of the same file: the last rename wins, neither leaves a temporary file).
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "Toolkit/FileWriter.h"
#include "Toolkit/SaveResult.h"

namespace Toolkit {

enum class MissingFolders { Fail, Create };

class AtomicFileWriter {
public:
    // The writer makes its file-system calls through system, which must outlive it.
    explicit AtomicFileWriter(FileWriter& system = FileWriter::Default());

    MissingFolders MissingFolderPolicy() const { return m_missingFolders; }
    void SetMissingFolderPolicy(MissingFolders value) { m_missingFolders = value; }

    [[nodiscard]] SaveResult Write(const std::filesystem::path& path, std::string_view bytes,
                                   std::optional<mode_t> mode = std::nullopt) const;
    [[nodiscard]] SaveResult Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                   std::optional<mode_t> mode = std::nullopt) const;

private:
    FileWriter* m_system;
    MissingFolders m_missingFolders = MissingFolders::Fail;
};

// Writes bytes to path with an AtomicFileWriter that creates missing folders and keeps the old
// file's mode.
[[nodiscard]] SaveResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                             FileWriter& writer = FileWriter::Default());

}  // namespace Toolkit
