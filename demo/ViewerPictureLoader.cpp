/*
 * Runs one worker thread, started in the constructor. It waits on m_wake for a single job slot
 * guarded by m_mutex. Request overwrites that slot and Cancel or Dispose clear it, so the worker
 * only takes the newest job that has not started. Each job carries an id from m_latest. Its result
 * is posted back with BeginInvoke and delivered only if that id still equals m_latest and the
 * loader is alive. Dispose stops and joins the worker, and the destructor calls it.
 */
#include "ViewerPictureLoader.h"

#include "Toolkit/Application.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/ImageFile.h"

namespace Demo {

ViewerPictureLoader::ViewerPictureLoader(Completed completed) : m_completed(std::move(completed)) {
    m_worker = std::thread([this] { WorkerLoop(); });
}

ViewerPictureLoader::~ViewerPictureLoader() { Dispose(); }

void ViewerPictureLoader::Request(const std::string& path, Toolkit::Size box) {
    if (path.empty()) throw Toolkit::ArgumentException("path", "パスが空です。");
    if (box.Width <= 0 || box.Height <= 0) throw Toolkit::ArgumentOutOfRangeException("box", "表示範囲が空です。");
    if (!*m_alive) throw Toolkit::ObjectDisposedException("ViewerPictureLoader");
    // Raising m_latest makes any result still in flight stale: with job 3 decoding, a new request
    // sets m_latest to 4, and job 3's result is dropped.
    m_latest += 1;
    m_loading = true;
    {
        std::lock_guard lock(m_mutex);
        m_pending = Job{m_latest, path, box};
    }
    m_wake.notify_one();
}

void ViewerPictureLoader::Cancel() {
    // Raising m_latest drops a decode the worker has already taken; resetting m_pending stops one
    // that has not yet started.
    m_latest += 1;
    m_loading = false;
    std::lock_guard lock(m_mutex);
    m_pending.reset();
}

void ViewerPictureLoader::Dispose() {
    if (!*m_alive) return;
    *m_alive = false;
    m_loading = false;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_pending.reset();
    }
    m_wake.notify_one();
    // Joining waits for a decode in progress; the result it posts later finds *alive false and is
    // dropped.
    if (m_worker.joinable()) m_worker.join();
}

void ViewerPictureLoader::WorkerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            // m_stopping is tested before the slot, so a stop wins even when a job is pending.
            m_wake.wait(lock, [this] { return m_stopping || m_pending.has_value(); });
            if (m_stopping) return;
            job = std::move(*m_pending);
            m_pending.reset();
        }
        std::string error;
        // Turned upright by the photo's orientation tag; absurd declared sizes are refused unread.
        std::shared_ptr<Toolkit::Bitmap> picture = Toolkit::ImageFile::DecodeScaled(
            job.Path, job.Box, Toolkit::ImageFile::DefaultPixelLimit, nullptr, &error);
        // Makes every failed result carry a message for the Completed function.
        if (!picture && error.empty()) error = "画像を読み込めません。";
        // m_alive is only read on the interface thread; the worker hands it over unread.
        Toolkit::Application::BeginInvoke([this, alive = m_alive, id = job.Id, picture, error] {
            if (!*alive || id != m_latest) return;  // disposed, or the user has moved on
            m_loading = false;
            // m_loading is cleared before the call, so the function sees IsLoading false and may
            // issue a new Request.
            if (m_completed) m_completed(picture, error);
        });
    }
}

}  // namespace Demo
