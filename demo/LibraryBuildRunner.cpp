#include "LibraryBuildRunner.h"

#include <exception>

#include "Toolkit/Application.h"

namespace Demo {

ThreadBuildRunner::ThreadBuildRunner() : m_alive(std::make_shared<bool>(true)) {}

ThreadBuildRunner::~ThreadBuildRunner() { Dispose(); }

void ThreadBuildRunner::Run(std::function<void()> work, std::function<void()> done) {
    if (!*m_alive) return;
    JoinFinished();
    auto finished = std::make_shared<bool>(false);
    std::thread thread([work = std::move(work), done = std::move(done), alive = m_alive, finished]() mutable {
        try {
            work();
        } catch (...) {
            // The work tells its owner what it made; a failure leaves it without a result.
        }
        work = nullptr;  // what it captured goes here, not on the interface thread
        Toolkit::Application::BeginInvoke([done = std::move(done), alive, finished] {
            *finished = true;
            if (*alive && done) done();
        });
    });
    m_workers.push_back({std::move(thread), std::move(finished)});
}

void ThreadBuildRunner::JoinFinished() {
    std::erase_if(m_workers, [](Worker& worker) {
        if (!*worker.finished) return false;
        worker.thread.join();
        return true;
    });
}

void ThreadBuildRunner::Dispose() {
    if (!*m_alive) return;
    *m_alive = false;
    for (Worker& worker : m_workers)
        if (worker.thread.joinable()) worker.thread.join();
    m_workers.clear();
}

}  // namespace Demo
