#include "Toolkit/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <string>

namespace Toolkit {

namespace {

SaveResult Failed(const std::filesystem::path& path, const char* step, int error) {
    return SaveResult::Failure("ファイルを保存できません: " + path.string() + " (" + step + ": " + std::strerror(error) + ")",
                               step, error);
}

// Per thread: writers run on worker threads too, and a shared generator would be a data race.
std::string RandomSuffix() {
    thread_local std::mt19937_64 generator{std::random_device{}()};
    static const char digits[] = "0123456789abcdef";
    std::string s;
    auto bits = generator();
    for (int i = 0; i < 12; ++i, bits >>= 4) s += digits[bits & 15];
    return s;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(FileWriter& system) : m_system(&system) {}

SaveResult AtomicFileWriter::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                   std::optional<mode_t> mode) const {
    return Write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), mode);
}

SaveResult AtomicFileWriter::Write(const std::filesystem::path& path, std::string_view bytes,
                                   std::optional<mode_t> mode) const {
    FileWriter& system = *m_system;
    std::error_code ec;
    std::filesystem::path target = path;
    if (std::filesystem::is_symlink(path, ec)) {
        auto resolved = std::filesystem::weakly_canonical(path, ec);
        if (!ec) target = resolved;
    }
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    if (m_missingFolders == MissingFolders::Create) {
        std::filesystem::create_directories(folder, ec);
        if (ec) return Failed(path, "create folder", ec.value());
    }

    // The file's mode: the one asked for, else the one of the file replaced. The temporary file is
    // created with it, so that the contents are never readable by more users than intended.
    struct stat old {};
    std::optional<mode_t> finalMode = mode;
    if (!finalMode && ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) finalMode = old.st_mode & 07777;
    const mode_t createMode = finalMode ? (*finalMode & 0777) : 0666;

    // A temporary name the user's folder listing hides; O_EXCL so that two writers never share it.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = (folder / ("." + target.filename().string() + ".tmp-" + RandomSuffix())).string();
        fd = system.Open(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return Failed(path, "open", errno);

    auto fail = [&](const char* step, int error, bool open) {
        if (open) system.Close(fd);
        system.Unlink(temp);
        return Failed(path, step, error);
    };

    // The umask narrows the creation mode; an explicit mode is set exactly.
    if (finalMode && ::fchmod(fd, *finalMode) != 0 && mode) return fail("chmod", errno, true);

    // Every write's length is checked: a short write is continued, and a write that makes no
    // progress or fails ends the write (a full disk shows up here, not at close).
    constexpr std::size_t chunk = 64 * 1024;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t n = std::min(chunk, bytes.size() - done);
        const ssize_t written = system.Write(fd, bytes.data() + done, n);
        if (written < 0) {
            if (errno == EINTR) continue;
            return fail("write", errno, true);
        }
        if (written == 0) return fail("write", EIO, true);
        done += static_cast<std::size_t>(written);
    }
    if (system.Sync(fd) != 0) return fail("fsync", errno, true);
    // close(2) releases the descriptor even when it reports an error.
    if (system.Close(fd) != 0) return fail("close", errno, false);
    if (system.Rename(temp, target.string()) != 0) return fail("rename", errno, false);

    // Flushes the folder's entry list so that the rename survives a power loss. The new contents
    // are in place by now; a failure here cannot be undone and is not reported.
    const int folderFd = system.Open(folder.string(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folderFd >= 0) {
        system.Sync(folderFd);
        system.Close(folderFd);
    }
    return SaveResult::Success();
}

SaveResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, FileWriter& writer) {
    AtomicFileWriter atomic(writer);
    atomic.SetMissingFolderPolicy(MissingFolders::Create);
    return atomic.Write(path, bytes);
}

}  // namespace Toolkit
