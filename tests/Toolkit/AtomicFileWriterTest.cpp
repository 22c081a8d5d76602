// Atomic file writes: the new contents replace the old ones whole; a failure at any step (a full
// disk at any point, a failing open, fsync, close or rename) leaves the old file byte-identical and
// no temporary file behind, and says which step failed; the file's mode is kept or set exactly;
// concurrent writers never mix their contents.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "FaultyFileWriter.h"
#include "Toolkit/AtomicFileWriter.h"

using Toolkit::AtomicFileWriter;
using Toolkit::MissingFolders;
using Toolkit::SaveResult;
namespace fs = std::filesystem;

namespace {

class AtomicFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("cc-atomic-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        file = dir / "data.bin";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    static std::string ReadBytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static mode_t ModeOf(const fs::path& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return info.st_mode & 07777;
    }
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    fs::path file;
};

// Sets the process's umask for a scope.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : m_old(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_old); }

private:
    mode_t m_old;
};

// Records the calls a write makes, in order, with the path or descriptor they concern.
class RecordingWriter : public Toolkit::FileWriter {
public:
    std::vector<std::string> Calls;

    int Open(const std::string& path, int flags, mode_t mode) override {
        const int fd = FileWriter::Open(path, flags, mode);
        m_names[fd] = (flags & O_DIRECTORY) ? "folder" : "temp";
        Calls.push_back("open " + m_names[fd]);
        return fd;
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        if (Calls.empty() || Calls.back() != "write " + m_names[fd]) Calls.push_back("write " + m_names[fd]);
        return FileWriter::Write(fd, data, size);
    }
    int Sync(int fd) override {
        Calls.push_back("fsync " + m_names[fd]);
        return FileWriter::Sync(fd);
    }
    int Close(int fd) override {
        Calls.push_back("close " + m_names[fd]);
        return FileWriter::Close(fd);
    }
    int Rename(const std::string& from, const std::string& to) override {
        Calls.push_back("rename");
        return FileWriter::Rename(from, to);
    }

private:
    std::map<int, std::string> m_names;
};

std::string Pattern(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    std::mt19937 generator(seed);
    for (char& c : bytes) c = static_cast<char>(generator());
    return bytes;
}

TEST_F(AtomicFileWriterTest, WritesNewFilesAndReplacesOldOnesWhole) {
    const AtomicFileWriter writer;
    // Binary bytes with NULs, several chunks long, given as a byte vector (as image encoders give them).
    const std::string big = Pattern(300 * 1024 + 17, 1);
    const std::vector<std::uint8_t> asVector(big.begin(), big.end());
    ASSERT_TRUE(writer.Write(file, asVector));
    EXPECT_EQ(ReadBytes(file), big);

    for (const std::string& next : {std::string("short"), std::string(), Pattern(64 * 1024, 2)}) {
        SCOPED_TRACE(next.size());
        const SaveResult result = writer.Write(file, next);
        ASSERT_TRUE(result) << result.Message;
        EXPECT_EQ(ReadBytes(file), next);
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"data.bin"});
    }
}

// A write that fails at any step leaves the previous file byte-identical, removes its temporary
// file and says which step failed and why; a file that did not exist is not created.
TEST_F(AtomicFileWriterTest, AFailureAnywhereLeavesTheOldFileAndNoTemporaryFile) {
    const std::string before = Pattern(1000, 3);
    const std::string next = Pattern(200 * 1024 + 5, 4);  // several chunks
    const std::size_t size = next.size();

    struct Case {
        const char* name;
        std::function<void(TestSupport::FaultyFileWriter&)> setUp;
        const char* step;
        int error;
    };
    const std::vector<Case> cases = {
        {"disk full at once", [](auto& w) { w.DiskSpace = 0; }, "write", ENOSPC},
        {"disk full after the first chunk", [](auto& w) { w.DiskSpace = 64 * 1024; }, "write", ENOSPC},
        {"disk full mid-way", [size](auto& w) { w.DiskSpace = size / 2; }, "write", ENOSPC},
        {"disk full one byte short", [size](auto& w) { w.DiskSpace = size - 1; }, "write", ENOSPC},
        {"disk full after short writes", [size](auto& w) {
             w.DiskSpace = size - 10;
             w.LargestWrite = 4000;
         }, "write", ENOSPC},
        {"cannot create", [](auto& w) { w.OpenError = EACCES; }, "open", EACCES},
        {"fsync fails", [](auto& w) { w.SyncError = EIO; }, "fsync", EIO},
        {"close fails", [](auto& w) { w.CloseError = EDQUOT; }, "close", EDQUOT},
        {"rename fails", [](auto& w) { w.RenameError = EXDEV; }, "rename", EXDEV},
    };
    for (bool existed : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (existed ? ", replacing a file" : ", new file"));
            std::error_code ec;
            fs::remove(file, ec);
            if (existed) ASSERT_TRUE(AtomicFileWriter().Write(file, before));

            TestSupport::FaultyFileWriter faulty;
            c.setUp(faulty);
            const SaveResult result = AtomicFileWriter(faulty).Write(file, next, 0600);
            EXPECT_FALSE(result.Succeeded);
            EXPECT_EQ(result.Step, c.step);
            EXPECT_EQ(result.Error, c.error);
            EXPECT_NE(result.Message.find(c.step), std::string::npos) << result.Message;
            EXPECT_NE(result.Message.find(file.string()), std::string::npos) << result.Message;
            if (existed) EXPECT_EQ(ReadBytes(file), before);
            EXPECT_EQ(FolderEntries(), existed ? std::vector<std::string>{"data.bin"} : std::vector<std::string>{});
        }
    }
}

// Partial writes are legal and must neither end nor truncate a write.
TEST_F(AtomicFileWriterTest, ShortWritesAreContinued) {
    TestSupport::FaultyFileWriter faulty;
    faulty.LargestWrite = 7;
    const std::string bytes = Pattern(5000, 5);
    ASSERT_TRUE(AtomicFileWriter(faulty).Write(file, bytes));
    EXPECT_EQ(ReadBytes(file), bytes);
}

// The contents reach the disk before they replace the old file, and the folder's new entry after.
TEST_F(AtomicFileWriterTest, FlushesTheFileBeforeTheRenameAndTheFolderAfter) {
    RecordingWriter recording;
    ASSERT_TRUE(AtomicFileWriter(recording).Write(file, "contents"));
    const std::vector<std::string> expected = {"open temp",  "write temp", "fsync temp",   "close temp",
                                               "rename",     "open folder", "fsync folder", "close folder"};
    EXPECT_EQ(recording.Calls, expected);
}

TEST_F(AtomicFileWriterTest, ModeIsKeptOrSetExactly) {
    struct Case {
        const char* name;
        std::optional<mode_t> oldMode;  // none: no old file
        std::optional<mode_t> asked;
        mode_t umask;
        mode_t expected;
    };
    const Case cases[] = {
        {"new file, umask applies", std::nullopt, std::nullopt, 022, 0644},
        {"private file stays private", 0600, std::nullopt, 022, 0600},
        {"shared file stays shared despite the umask", 0664, std::nullopt, 077, 0664},
        {"asked mode on a new file", std::nullopt, 0600, 022, 0600},
        {"asked mode narrows an old file", 0644, 0600, 022, 0600},
        {"asked mode is exact whatever the umask", std::nullopt, 0640, 077, 0640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        fs::remove(file, ec);
        if (c.oldMode) {
            ASSERT_TRUE(AtomicFileWriter().Write(file, "old"));
            ASSERT_EQ(::chmod(file.c_str(), *c.oldMode), 0);
        }
        ScopedUmask mask(c.umask);
        ASSERT_TRUE(AtomicFileWriter().Write(file, "new", c.asked));
        EXPECT_EQ(ReadBytes(file), "new");
        EXPECT_EQ(ModeOf(file), c.expected);
    }
}

TEST_F(AtomicFileWriterTest, MissingFoldersFailOrAreCreatedAsAsked) {
    const fs::path nested = dir / "a" / "b" / "thumb.png";
    AtomicFileWriter writer;
    EXPECT_EQ(writer.MissingFolderPolicy(), MissingFolders::Fail);
    const SaveResult failed = writer.Write(nested, "x");
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.Step, "open");
    EXPECT_EQ(failed.Error, ENOENT);
    EXPECT_FALSE(fs::exists(dir / "a"));

    writer.SetMissingFolderPolicy(MissingFolders::Create);
    ASSERT_TRUE(writer.Write(nested, "x"));
    EXPECT_EQ(ReadBytes(nested), "x");

    // A file where a folder should be cannot be made a folder.
    const SaveResult blocked = writer.Write(dir / "a" / "b" / "thumb.png" / "inner", "y");
    EXPECT_FALSE(blocked);
    EXPECT_EQ(blocked.Step, "create folder");
    EXPECT_EQ(ReadBytes(nested), "x");
}

TEST_F(AtomicFileWriterTest, LinksAreFollowedAndFoldersAreNotReplaced) {
    ASSERT_TRUE(AtomicFileWriter().Write(file, "old"));
    const fs::path link = dir / "link.bin";
    fs::create_symlink(file, link);
    ASSERT_TRUE(AtomicFileWriter().Write(link, "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(file), "new");

    // A folder in the file's place: the rename fails, the folder and its contents stay.
    const fs::path folder = dir / "folder";
    fs::create_directories(folder / "inside");
    const SaveResult result = AtomicFileWriter().Write(folder, "bytes");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.Step, "rename");
    EXPECT_TRUE(fs::is_directory(folder / "inside"));
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"data.bin", "folder", "link.bin"}));
}

// Thumbnail workers write on several threads at once, sometimes the same file: every reader sees
// one writer's whole contents, and no temporary file is left.
TEST_F(AtomicFileWriterTest, ConcurrentWritersNeverMixTheirContents) {
    constexpr int kWriters = 4;
    constexpr int kWrites = 15;
    constexpr std::size_t kSize = 96 * 1024;
    ASSERT_TRUE(AtomicFileWriter().Write(file, std::string(kSize, 'a')));

    std::atomic<int> failures{0};
    std::atomic<bool> done{false};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            const AtomicFileWriter writer;
            for (int i = 0; i < kWrites; ++i)
                if (!writer.Write(file, std::string(kSize, static_cast<char>('b' + w)))) ++failures;
        });
    }
    int mixed = 0;
    std::thread reader([&] {
        while (!done) {
            const std::string seen = ReadBytes(file);
            if (seen.size() != kSize || seen.find_first_not_of(seen[0]) != std::string::npos) ++mixed;
        }
    });
    for (auto& t : writers) t.join();
    done = true;
    reader.join();

    EXPECT_EQ(failures, 0);
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"data.bin"});
}

}  // namespace
