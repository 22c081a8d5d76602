/*
 * Implements the copy in three steps: the source is streamed into a new hidden file inside the
 * target folder, flushed, then moved onto the first numbered name that is free. CopyInto drives
 * the steps and turns each failure into the user message in CopyOutcome. Numbered builds the
 * candidate names for both CopyInto and FreeName.
 */
#include "FileCopier.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

namespace Demo {

namespace fs = std::filesystem;

namespace {

std::string Reason(int err) { return std::generic_category().message(err); }

// n of 1 or less gives the plain name; otherwise the number goes between stem and extension, so
// photo.jpg with n = 3 gives "photo (3).jpg".
std::filesystem::path Numbered(const fs::path& folder, const fs::path& fileName, int n) {
    if (n <= 1) return folder / fileName;
    return folder / (fileName.stem().string() + " (" + std::to_string(n) + ")" + fileName.extension().string());
}

// symlink_status does not follow links, so a dangling link still counts as taken; a failed lookup
// reports no status and so counts as absent.
bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Gives temp the name target unless target exists: a hard link where the file system has them,
// else a rename that refuses to replace. 0 or an errno (EEXIST: the name is taken).
int NameWithoutReplacing(const fs::path& temp, const fs::path& target) {
    // After the link both names share the data, so dropping the temporary name leaves only target;
    // link fails with EEXIST rather than overwrite.
    if (::link(temp.c_str(), target.c_str()) == 0) {
        ::unlink(temp.c_str());
        return 0;
    }
    // Only errors saying the file system cannot hard-link here fall through to the rename; any
    // other errno, EEXIST included, goes back to the caller.
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EXDEV) return errno;
    // RENAME_NOREPLACE makes the rename fail with EEXIST instead of replacing target.
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
    return errno;
}

// Copies all bytes from in to out; 0 or an errno.
int CopyBytes(int in, int out) {
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0) return 0;
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // write may take fewer bytes than asked, so the loop writes the rest of the chunk until
        // done reaches n.
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(out, buffer + done, std::size_t(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            done += w;
        }
    }
}

}  // namespace

fs::path FileCopier::FreeName(const fs::path& folder, const fs::path& fileName) {
    for (int n = 1;; ++n) {
        fs::path candidate = Numbered(folder, fileName, n);
        if (!Exists(candidate)) return candidate;
    }
}

CopyOutcome FileCopier::CopyInto(const fs::path& source, const fs::path& folder) {
    CopyOutcome outcome;
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        outcome.error = "読めません（" + Reason(errno) + "）";
        return outcome;
    }
    std::random_device random;
    fs::path temp;
    int out = -1;
    // Up to 20 random names are tried; only EEXIST tries another, any other error stops. The
    // temporary file sits in folder itself, so the later link or rename stays on one file system.
    for (int attempt = 0; attempt < 20 && out < 0; ++attempt) {
        temp = folder / ("." + source.filename().string() + ".part-" + std::to_string(random() % 1000000));
        out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (out < 0 && errno != EEXIST) break;
    }
    if (out < 0) {
        outcome.error = "コピー先に書き込めません（" + Reason(errno) + "）";
        ::close(in);
        return outcome;
    }
    int err = CopyBytes(in, out);
    ::close(in);
    // The data is flushed before it gets its final name; a close error is kept only when nothing
    // failed earlier.
    if (err == 0 && ::fsync(out) != 0) err = errno;
    if (::close(out) != 0 && err == 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        outcome.error = "コピーできません（" + Reason(err) + "）";
        return outcome;
    }
    // Walks name, "name (2)", ... up to 9999; EEXIST moves to the next number, any other error
    // stops and the temporary file is removed.
    for (int n = 1; n < 10000; ++n) {
        fs::path target = Numbered(folder, source.filename(), n);
        err = NameWithoutReplacing(temp, target);
        if (err == 0) {
            outcome.copied = true;
            outcome.target = target;
            return outcome;
        }
        if (err != EEXIST) break;
    }
    ::unlink(temp.c_str());
    outcome.error = "名前を付けられません（" + Reason(err ? err : EEXIST) + "）";
    return outcome;
}

}  // namespace Demo
