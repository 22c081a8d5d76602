#pragma once
// Reads the capture dates of scanned files with several files in flight: each file costs a small
// read and a parse, and one at a time leaves the disk and the second core waiting.
//
// ReadDates blocks until every file has its date (PhotoDateReader; those without keep their
// modification time), or until cancel is set. The calling thread works too; the helpers live for
// one call. In the background, the helpers run at FolderScanner::BackgroundNiceness as the caller does.
#include <atomic>
#include <vector>

#include "PhotoLibrary/Builders/FolderScanner.h"

namespace PhotoLibrary {

class ScanDateReader {
public:
    // Files read at once; below 1 throws ArgumentOutOfRangeException("inFlight").
    explicit ScanDateReader(int inFlight = DefaultInFlight());
    int InFlight() const { return m_inFlight; }
    static int DefaultInFlight();

    void ReadDates(const std::vector<ScannedFile*>& files, const std::atomic<bool>& cancel, bool background) const;

private:
    int m_inFlight;
};

}  // namespace PhotoLibrary
