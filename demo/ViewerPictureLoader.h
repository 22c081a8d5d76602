#pragma once
// Decodes the viewer's picture on a worker thread, so that a huge or slow file never blocks the
// interface. Only the latest request counts: a request replaces the one before it (a picture still
// decoding for a photo the user has stepped past is finished, then dropped unseen), and the result
// reaches the interface thread through the given function, never after Cancel or Dispose.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Geometry.h"

namespace Demo {

class ViewerPictureLoader {
public:
    // picture is null on failure, with error saying why.
    using Completed = std::function<void(std::shared_ptr<Toolkit::Bitmap> picture, const std::string& error)>;

    explicit ViewerPictureLoader(Completed completed);
    ~ViewerPictureLoader();
    ViewerPictureLoader(const ViewerPictureLoader&) = delete;
    ViewerPictureLoader& operator=(const ViewerPictureLoader&) = delete;

    // Starts decoding the picture at path to fit within box; an empty path throws
    // ArgumentException("path"), an empty box ArgumentOutOfRangeException("box").
    void Request(const std::string& path, Toolkit::Size box);
    // Forgets the current request: its result, if any, is dropped.
    void Cancel();
    // True from a request until its result has been delivered (or it was cancelled).
    bool IsLoading() const { return m_loading; }
    // Stops the worker (waiting for a decode in progress); idempotent.
    void Dispose();

private:
    struct Job {
        std::uint64_t Id = 0;
        std::string Path;
        Toolkit::Size Box;
    };
    void WorkerLoop();

    Completed m_completed;
    // Shared with the results queued for the interface thread: they check it before delivering.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_loading = false;
    std::uint64_t m_latest = 0;  // the id whose result counts (interface thread only)

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Job> m_pending;
    bool m_stopping = false;
    std::thread m_worker;
};

}  // namespace Demo
