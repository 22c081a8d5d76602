/*
 * Fills in EXIF capture dates for a batch of scanned files using the calling thread plus helper
 * threads made for this one call. All workers share one atomic index: each claims the next
 * unclaimed file, so every file is read by exactly one thread. Helpers are joined before ReadDates
 * returns, so the caller can use the dates at once.
 */
#include "PhotoLibrary/Builders/ScanDateReader.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>

#include "PhotoLibrary/Media/PhotoDateReader.h"
#include "Toolkit/Exceptions.h"

namespace PhotoLibrary {

ScanDateReader::ScanDateReader(int inFlight) : m_inFlight(inFlight) {
    if (inFlight < 1) throw Toolkit::ArgumentOutOfRangeException("inFlight", "1未満は設定できない。");
}

int ScanDateReader::DefaultInFlight() {
    // Mostly waiting on reads: a few more than the cores, but never a crowd.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Twice the cores, kept within 2 to 8: one core gives 2, two give 4, eight give 8 (16
    // clamped). An unknown core count (0) counts as one core.
    return std::clamp(cores * 2, 2, 8);
}

void ScanDateReader::ReadDates(const std::vector<ScannedFile*>& files, const std::atomic<bool>& cancel, bool background) const {
    if (files.empty()) return;
    // Done before any helper thread starts, so this set-up runs on the calling thread only.
    PhotoDateReader::Initialize();
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic post-increment hands each index to a single thread. Cancel is checked between
        // files, so a read already begun still finishes.
        for (std::size_t i = next++; i < files.size() && !cancel.load(); i = next++) {
            ScannedFile& file = *files[i];
            try {
                if (auto captured = PhotoDateReader::ReadCaptureDate(file.Path)) {
                    file.Date = *captured;
                    file.DateFromExif = true;
                }
            } catch (const std::exception&) {
                // Out of memory for one file's head: it keeps its modification time.
            }
        }
    };
    // One less than the files in flight, since the calling thread works too: 3 files with 8 in
    // flight give 2 helpers; 1 file gives none.
    const int helpers = static_cast<int>(std::min<std::size_t>(files.size(), std::size_t(m_inFlight))) - 1;
    std::vector<std::thread> threads;
    threads.reserve(std::size_t(std::max(helpers, 0)));
    for (int t = 0; t < helpers; ++t) {
        try {
            threads.emplace_back([&] {
                if (background)
                    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), FolderScanner::BackgroundNiceness);
                work();
            });
        } catch (const std::system_error&) {
            // The files of a failed helper are still read, by the threads already running.
            break;  // no thread to spare: fewer files in flight
        }
    }
    work();
    // The workers hold the locals of this call by reference, so every one must finish before it
    // returns.
    for (auto& thread : threads) thread.join();
}

}  // namespace PhotoLibrary
