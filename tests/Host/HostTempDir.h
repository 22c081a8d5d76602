#pragma once
// A fresh temporary folder per test, removed afterwards, and a file time setter.
#include <chrono>
#include <filesystem>

#include "support/UniqueTempDir.h"

namespace HostTest {

class TempDir : public TestSupport::UniqueTempDir {
public:
    TempDir() : UniqueTempDir("cc-host") {}
};

inline void SetFileTime(const std::filesystem::path& path, std::chrono::system_clock::time_point time) {
    std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(time));
}

}  // namespace HostTest
