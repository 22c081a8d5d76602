#pragma once
// A fresh temporary folder per test, removed afterwards. The name carries the test's name, the
// process id and a random number, so runs that overlap (two checkouts, a repeated run beside CI)
// never share a folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace TestSupport {

class UniqueTempDir {
public:
    explicit UniqueTempDir(const std::string& prefix = "cc-test") {
        std::random_device rd;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string testName = info ? info->name() : "test";
        for (char& c : testName)
            if (c == '/') c = '_';
        m_path = std::filesystem::temp_directory_path() /
                 (prefix + "-" + testName + "-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(m_path);
    }
    ~UniqueTempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    UniqueTempDir(const UniqueTempDir&) = delete;
    UniqueTempDir& operator=(const UniqueTempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

    // Writes raw bytes to a file in the folder and returns its path.
    std::filesystem::path WriteFile(const std::string& name, const std::string& bytes) const {
        auto path = m_path / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

private:
    std::filesystem::path m_path;
};

}  // namespace TestSupport
