#pragma once
// The outcome of writing a file. Converts to true on success; on failure Message says what failed
// and why, Step names the call that failed ("open", "write", "fsync", "close", "rename", ...) and
// Error is its errno value.
#include <string>

namespace Toolkit {

struct SaveResult {
    bool Succeeded = true;
    std::string Message;
    std::string Step;
    int Error = 0;

    static SaveResult Success() { return {}; }
    static SaveResult Failure(std::string message) { return {false, std::move(message), {}, 0}; }
    static SaveResult Failure(std::string message, std::string step, int error) {
        return {false, std::move(message), std::move(step), error};
    }
    explicit operator bool() const { return Succeeded; }
};

}  // namespace Toolkit
