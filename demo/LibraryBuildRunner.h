#pragma once
// Where the library loader builds a big library: work away from the interface thread, its result
// taken on the interface thread.
//
// ThreadBuildRunner gives every work a thread of its own (a newer build may start while an older,
// superseded one is still winding down) and posts done to the interface thread when the work has
// returned. Dispose() waits for every thread; no done runs after it. The work must stop soon when
// its owner asks it to (the loader's works check a cancel flag), or Dispose() waits that long.
// Tests use a runner of their own that runs the work when the test says so.
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Demo {

class LibraryBuildRunner {
public:
    virtual ~LibraryBuildRunner() = default;
    // Runs work away from the interface thread, then done on the interface thread. Interface thread.
    virtual void Run(std::function<void()> work, std::function<void()> done) = 0;
    // Waits for every work started; no done is called afterwards. Idempotent.
    virtual void Dispose() = 0;
};

class ThreadBuildRunner : public LibraryBuildRunner {
public:
    ThreadBuildRunner();
    ~ThreadBuildRunner() override;
    ThreadBuildRunner(const ThreadBuildRunner&) = delete;
    ThreadBuildRunner& operator=(const ThreadBuildRunner&) = delete;

    void Run(std::function<void()> work, std::function<void()> done) override;
    void Dispose() override;

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<bool> finished;  // set on the interface thread once done ran or was dropped
    };
    void JoinFinished();

    // Shared with the posted completions: false once disposed, so a late completion does nothing.
    std::shared_ptr<bool> m_alive;
    std::vector<Worker> m_workers;
};

}  // namespace Demo
