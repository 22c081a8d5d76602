#pragma once
// The file-system calls of an atomic write. Each mirrors its POSIX call: same result, errno set on
// failure. The default forwards to the system; tests derive from it to inject faults (a full disk
// after N bytes, a failing open, fsync, close or rename).
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace Toolkit {

class FileWriter {
public:
    virtual ~FileWriter() = default;
    virtual int Open(const std::string& path, int flags, mode_t mode);
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Sync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const std::string& from, const std::string& to);
    virtual int Unlink(const std::string& path);

    // The writer that makes the real calls (shared, stateless).
    static FileWriter& Default();
};

}  // namespace Toolkit
