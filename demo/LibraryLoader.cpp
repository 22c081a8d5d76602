#include "LibraryLoader.h"

#include <string>
#include <unordered_set>
#include <utility>

#include "Host/GridModel/IGridView3D.h"
#include "PhotoLibrary/Builders/FolderLibraryBuilder.h"
#include "PhotoLibrary/Builders/FolderLibraryPlan.h"

namespace Demo {

// One whole build (or a rescan's decision) in flight. The work reads only what the job holds and
// the builder's remembered objects (under the builder's lock); its results wait here for JobDone.
struct LibraryLoader::Job {
    std::atomic<bool> cancel{false};
    std::vector<PhotoLibrary::ScannedFile> files;  // a copy: the loader's list grows meanwhile
    std::function<bool(const std::filesystem::path&)> filter;
    bool mayGrow = false;
    std::vector<Host::MediaObjectPtr> shown;  // a rescan: the objects of the shown model
    // Results.
    std::unique_ptr<PhotoLibrary::FolderLibraryPlan> plan;
    bool grow = false;
    std::vector<PhotoLibrary::ScannedFile> newFiles;
};

LibraryLoader::LibraryLoader(Host::IGridView3D& view, PhotoLibrary::FolderLibraryBuilder& builder,
                             std::unique_ptr<LibraryBuildRunner> runner, Handlers handlers)
    : m_view(view), m_builder(builder), m_runner(std::move(runner)), m_handlers(std::move(handlers)) {
    if (!m_runner) m_runner = std::make_unique<ThreadBuildRunner>();
}

LibraryLoader::~LibraryLoader() { Dispose(); }

void LibraryLoader::Dispose() {
    if (m_disposed) return;
    m_disposed = true;
    Supersede();
    m_runner->Dispose();
}

void LibraryLoader::Supersede() {
    if (!m_job) return;
    m_job->cancel = true;
    m_job.reset();
    ++m_superseded;
}

void LibraryLoader::BeginScan(bool rescan) {
    if (m_disposed) return;
    Supersede();
    m_files.clear();
    m_shownFiles = 0;
    m_rescan = rescan && m_model;
    m_scanComplete = false;
    m_completed = false;
}

void LibraryLoader::TakeBatch(std::vector<PhotoLibrary::ScannedFile> files) {
    if (m_disposed) return;
    m_files.insert(m_files.end(), std::make_move_iterator(files.begin()), std::make_move_iterator(files.end()));
    if (!m_rescan) Advance();
}

void LibraryLoader::CompleteScan() {
    if (m_disposed) return;
    m_scanComplete = true;
    if (m_rescan) {
        StartRescanJob();
        return;
    }
    if (!m_job) Advance();
    FinishIfComplete();
}

void LibraryLoader::FinishIfComplete() {
    if (!m_scanComplete || m_completed || m_job || m_shownFiles < m_files.size()) return;
    m_completed = true;
    m_files.clear();
    m_files.shrink_to_fit();
    m_shownFiles = 0;
    if (m_handlers.Completed) m_handlers.Completed();
}

bool LibraryLoader::CanGrow() const { return m_growInPlace && (!m_handlers.CanGrow || m_handlers.CanGrow()); }

void LibraryLoader::Advance() {
    if (m_job || m_shownFiles >= m_files.size()) return;  // a build in flight takes the rest when done
    if (m_model && m_model->TableCount() > 0 && CanGrow() && Grow(m_shownFiles)) return;
    StartWholeBuild();
}

bool LibraryLoader::Grow(std::size_t from) {
    const std::vector<PhotoLibrary::ScannedFile> batch(m_files.begin() + std::ptrdiff_t(from), m_files.end());
    if (!m_builder.AddFiles(*m_model, batch)) return false;
    m_shownFiles = m_files.size();
    ++m_growths;
    if (m_handlers.Grown) m_handlers.Grown();
    return true;
}

void LibraryLoader::StartWholeBuild() {
    Supersede();
    auto job = std::make_shared<Job>();
    job->files = m_files;
    job->filter = m_builder.FileFilter();
    m_job = job;
    auto work = [job, &builder = m_builder] { job->plan = builder.Plan(job->files, job->filter, &job->cancel); };
    if (job->files.size() <= m_inlineBuildLimit) {
        work();
        JobDone(job);
        return;
    }
    m_runner->Run(std::move(work), [this, job] { JobDone(job); });
}

void LibraryLoader::StartRescanJob() {
    Supersede();
    auto job = std::make_shared<Job>();
    job->files = m_files;
    job->filter = m_builder.FileFilter();
    job->mayGrow = m_model && m_model->TableCount() > 0 && CanGrow();
    if (job->mayGrow) job->shown = m_builder.Objects();
    m_job = job;
    auto work = [job, &builder = m_builder] {
        DecideRescan(builder, *job);
        if (!job->grow && !job->cancel) job->plan = builder.Plan(job->files, job->filter, &job->cancel);
    };
    if (job->files.size() <= m_inlineBuildLimit) {
        work();
        JobDone(job);
        return;
    }
    m_runner->Run(std::move(work), [this, job] { JobDone(job); });
}

void LibraryLoader::DecideRescan(PhotoLibrary::FolderLibraryBuilder& builder, Job& job) {
    builder.RetainOnly(job.files);
    if (!job.mayGrow) return;
    // What the library would show: the files the filter keeps. A narrowing that drops a shown photo
    // builds the library again, like a removed file; a widening grows it by the photos let back in.
    const auto kept = [&job](const PhotoLibrary::ScannedFile& file) { return !job.filter || job.filter(file.Path); };
    std::unordered_set<std::string> found;
    found.reserve(job.files.size());
    for (const PhotoLibrary::ScannedFile& file : job.files)
        if (kept(file)) found.insert(file.Path.string());
    std::unordered_set<std::string> shownPaths;
    shownPaths.reserve(job.shown.size());
    for (const Host::MediaObjectPtr& object : job.shown) {
        std::string path = object->PathText();
        if (!found.count(path)) return;  // a shown photo is gone
        shownPaths.insert(std::move(path));
    }
    if (builder.AnyChanged(job.files)) return;  // a changed photo may have to move
    for (const PhotoLibrary::ScannedFile& file : job.files)
        if (kept(file) && !shownPaths.count(file.Path.string())) job.newFiles.push_back(file);
    job.grow = true;
}

void LibraryLoader::JobDone(const std::shared_ptr<Job>& job) {
    if (m_disposed || job != m_job || job->cancel) return;  // superseded: a newer build shows its own
    m_job.reset();
    job->shown.clear();
    const std::size_t files = job->files.size();
    if (job->grow) {
        m_shownFiles = 0;
        if (job->newFiles.empty() || m_builder.AddFiles(*m_model, job->newFiles)) {
            m_shownFiles = m_files.size();
            ++m_growths;
            if (m_handlers.Grown) m_handlers.Grown();
            FinishIfComplete();
            return;
        }
        StartWholeBuild();  // the new files change the layout
        return;
    }
    if (!job->plan) {
        // The work failed: build here rather than show nothing.
        job->plan = m_builder.Plan(job->files, job->filter);
    }
    ShowPlan(*job->plan, files);
    job->plan.reset();
    if (m_rescan) {
        FinishIfComplete();
        return;
    }
    Advance();  // batches that came meanwhile
    FinishIfComplete();
}

void LibraryLoader::ShowPlan(PhotoLibrary::FolderLibraryPlan& plan, std::size_t files) {
    m_model = ModelPtr(m_builder.Instantiate(m_view, plan));
    m_shownFiles = files;
    ++m_wholeBuilds;
    if (m_handlers.Replace) m_handlers.Replace(m_model);
}

}  // namespace Demo
