#pragma once
// Runs one file operation (copy, trash...) over a list of files off the interface thread, with a
// small window that shows the progress and a cancel button. At the end a message lists each file
// that failed and why; Finished gets the files that succeeded (also after a cancel).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Toolkit/BackgroundWorker.h"
#include "Toolkit/Button.h"
#include "Toolkit/Form.h"
#include "Toolkit/Label.h"
#include "Toolkit/ProgressBar.h"

namespace Demo {

struct FileJobFailure {
    std::string path;
    std::string reason;
};

class FileJobWindow : public Toolkit::Form {
public:
    // Runs on the worker thread for one file: empty when done, else the reason it failed.
    using Step = std::function<std::string(const std::string& path)>;
    using Finished = std::function<void(const std::vector<std::string>& done, const std::vector<FileJobFailure>& failed)>;

    // title: the command's name, shown in the window and the end message.
    FileJobWindow(std::string title, std::vector<std::string> paths, Step step);
    ~FileJobWindow() override;
    using Toolkit::Form::Dispose;

    // Shows the window and starts. finished runs on the interface thread after the end message.
    void Start(Toolkit::Form* owner, Finished finished);
    void Cancel();
    bool IsRunning() const { return m_worker.IsBusy(); }
    // The end message's text (also for tests).
    static std::string Summary(const std::string& title, std::size_t total, std::size_t done,
                               const std::vector<FileJobFailure>& failed, bool cancelled);

    Toolkit::Label* StatusLabel = nullptr;
    Toolkit::ProgressBar* Progress = nullptr;
    Toolkit::Button* CancelButton = nullptr;

protected:
    // Closing the window while the run goes on cancels it instead: the run stops before the next file
    // and the end message still reports what was done and what failed.
    void OnFormClosing(Toolkit::FormClosingEventArgs& e) override;
    void Dispose(bool disposing) override;

private:
    struct Result {
        std::vector<std::string> done;
        std::vector<FileJobFailure> failed;
    };
    std::string m_title;
    std::vector<std::string> m_paths;
    Step m_step;
    Finished m_finished;
    Toolkit::BackgroundWorker m_worker;
    std::shared_ptr<Result> m_result = std::make_shared<Result>();
};

}  // namespace Demo
