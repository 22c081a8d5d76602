#pragma once
// A FileWriter that fails on request, the way the system fails: a full disk accepts part of a
// write and then refuses with ENOSPC; fsync, close and rename fail with the errno given. Close
// really closes the descriptor even when it reports a failure (as close(2) does).
#include <cerrno>
#include <cstddef>
#include <limits>

#include "Toolkit/FileWriter.h"

namespace TestSupport {

class FaultyFileWriter : public Toolkit::FileWriter {
public:
    static constexpr std::size_t Unlimited = std::numeric_limits<std::size_t>::max();

    std::size_t DiskSpace = Unlimited;   // bytes accepted before ENOSPC
    std::size_t LargestWrite = Unlimited;  // longer writes are cut short (a legal partial write)
    int OpenError = 0;                   // errno values; 0: no fault
    int SyncError = 0;
    int CloseError = 0;
    int RenameError = 0;
    std::size_t Written = 0;

    int Open(const std::string& path, int flags, mode_t mode) override {
        if (OpenError) return Fail(OpenError);
        return FileWriter::Open(path, flags, mode);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        if (Written >= DiskSpace) return Fail(ENOSPC);
        std::size_t n = size;
        if (n > LargestWrite) n = LargestWrite;
        if (n > DiskSpace - Written) n = DiskSpace - Written;
        const ssize_t result = FileWriter::Write(fd, data, n);
        if (result > 0) Written += static_cast<std::size_t>(result);
        return result;
    }
    int Sync(int fd) override { return SyncError ? Fail(SyncError) : FileWriter::Sync(fd); }
    int Close(int fd) override {
        const int result = FileWriter::Close(fd);
        return CloseError ? Fail(CloseError) : result;
    }
    int Rename(const std::string& from, const std::string& to) override {
        return RenameError ? Fail(RenameError) : FileWriter::Rename(from, to);
    }

private:
    static int Fail(int error) {
        errno = error;
        return -1;
    }
};

}  // namespace TestSupport
