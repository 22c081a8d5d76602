#pragma once
// Takes a folder scan's batches into the shown library. During the first scan every batch joins the
// shown model in place (FolderLibraryBuilder::AddFiles: the view keeps its front table, camera and
// key cursor); when a batch cannot join it (the library turns to month tables, a shown file
// changed), the whole library is built again. A rescan keeps the shown library until the scan is
// complete, then grows it when the scan only found new files and builds it again otherwise.
//
// A whole build of more than InlineBuildLimit() files is planned away from the interface thread
// (FolderLibraryBuilder::Plan on the runner) and only made into a model and shown on it, in one
// go; batches that arrive meanwhile wait and join the new model. A newer build (or a new scan)
// supersedes one still running: its result is dropped, never shown. Dispose() stops a build in
// progress and waits for it.
//
// The owner shows what the loader hands it: Replace(model) for a whole new model (attach it,
// keeping the view where it was), Grown() after the model grew in place. CanGrow() false (an
// auto-browse walking the shown model) makes every change a whole build, which the owner may hold
// back. Completed() once the scan is complete and the library shows all its files.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "Host/GridModel/GridView3DTableGroupList.h"
#include "LibraryBuildRunner.h"
#include "PhotoLibrary/Builders/FolderScanner.h"

namespace Host {
class IGridView3D;
}
namespace PhotoLibrary {
class FolderLibraryBuilder;
struct FolderLibraryPlan;
}

namespace Demo {

class LibraryLoader {
public:
    using ModelPtr = std::shared_ptr<Host::GridView3DTableGroupList>;
    struct Handlers {
        std::function<void(ModelPtr)> Replace;
        std::function<void()> Grown;
        std::function<void()> Completed;
        std::function<bool()> CanGrow;  // none: always
    };
    // Whole builds of up to this many files are made on the interface thread at once.
    static constexpr std::size_t DefaultInlineBuildLimit = 5000;

    // view (the factories of the models) and builder are not owned and outlive the loader.
    LibraryLoader(Host::IGridView3D& view, PhotoLibrary::FolderLibraryBuilder& builder,
                  std::unique_ptr<LibraryBuildRunner> runner, Handlers handlers);
    ~LibraryLoader();
    LibraryLoader(const LibraryLoader&) = delete;
    LibraryLoader& operator=(const LibraryLoader&) = delete;
    void Dispose();

    // A scan starts; with rescan the library shown stays until the scan is complete. A build still
    // running is superseded.
    void BeginScan(bool rescan);
    void TakeBatch(std::vector<PhotoLibrary::ScannedFile> files);
    void CompleteScan();

    // The model the builder made last (shown, or held back by the owner); null before the first.
    const ModelPtr& Model() const { return m_model; }
    std::size_t FileCount() const { return m_files.size(); }
    bool IsBuilding() const { return m_job != nullptr; }
    bool IsComplete() const { return m_completed; }

    std::size_t InlineBuildLimit() const { return m_inlineBuildLimit; }
    void SetInlineBuildLimit(std::size_t files) { m_inlineBuildLimit = files; }
    // Off: every batch builds the whole library (for comparison).
    bool GrowInPlace() const { return m_growInPlace; }
    void SetGrowInPlace(bool value) { m_growInPlace = value; }

    // Counts since construction, for the state file, tests and the benchmark.
    int WholeBuilds() const { return m_wholeBuilds; }
    int Growths() const { return m_growths; }
    int SupersededBuilds() const { return m_superseded; }

private:
    struct Job;
    // Brings the model up to all files taken so far, unless a rescan waits for its completion.
    void Advance();
    bool CanGrow() const;
    bool Grow(std::size_t from);
    void StartWholeBuild();
    // A rescan's end: grows the model when the scan only found new files, else builds it again.
    void StartRescanJob();
    // On the runner: forgets files gone, and finds whether the shown model can just take the new ones.
    static void DecideRescan(PhotoLibrary::FolderLibraryBuilder& builder, Job& job);
    void JobDone(const std::shared_ptr<Job>& job);
    void ShowPlan(PhotoLibrary::FolderLibraryPlan& plan, std::size_t files);
    void Supersede();
    void FinishIfComplete();

    Host::IGridView3D& m_view;
    PhotoLibrary::FolderLibraryBuilder& m_builder;
    std::unique_ptr<LibraryBuildRunner> m_runner;
    Handlers m_handlers;
    std::vector<PhotoLibrary::ScannedFile> m_files;  // of the scan in progress
    std::size_t m_shownFiles = 0;                    // m_files[0, m_shownFiles) are in m_model
    ModelPtr m_model;
    std::shared_ptr<Job> m_job;
    bool m_rescan = false;
    bool m_scanComplete = false;
    bool m_completed = false;
    bool m_disposed = false;
    std::size_t m_inlineBuildLimit = DefaultInlineBuildLimit;
    bool m_growInPlace = true;
    int m_wholeBuilds = 0;
    int m_growths = 0;
    int m_superseded = 0;
};

}  // namespace Demo
