/*
 * Forwards each FileWriter call straight to the POSIX function of the same name and returns its
 * result untouched, so errno is whatever the system set.
 */
#include "Toolkit/FileWriter.h"

#include <fcntl.h>
#include <unistd.h>

namespace Toolkit {

int FileWriter::Open(const std::string& path, int flags, mode_t mode) { return ::open(path.c_str(), flags, mode); }
ssize_t FileWriter::Write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int FileWriter::Sync(int fd) { return ::fsync(fd); }
int FileWriter::Close(int fd) { return ::close(fd); }
int FileWriter::Rename(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()); }
int FileWriter::Unlink(const std::string& path) { return ::unlink(path.c_str()); }

FileWriter& FileWriter::Default() {
    // Built on the first call; every later call returns this same instance.
    static FileWriter writer;
    return writer;
}

}  // namespace Toolkit
