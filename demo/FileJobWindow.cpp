/*
 * Builds the progress window and drives a background worker that calls the step once per path,
 * gathering successes and failure reasons into a shared Result. Each progress report moves the bar
 * and the count label. At the end the window hides, a failure of the worker itself joins the list,
 * the summary message is shown and only then the finished callback runs. The cancel button and a
 * user close during the run both ask the worker to cancel, which it notices before the next path.
 */
#include "FileJobWindow.h"

#include "Toolkit/MessageBox.h"

namespace Demo {

FileJobWindow::FileJobWindow(std::string title, std::vector<std::string> paths, Step step)
    : m_title(std::move(title)), m_paths(std::move(paths)), m_step(std::move(step)) {
    SetName("FileJobWindow");
    SetText(m_title);
    SetClientSize({360, 96});
    SetFormBorderStyle(Toolkit::FormBorderStyle::FixedDialog);
    SetShowInTaskbar(false);
    SetStartPosition(Toolkit::FormStartPosition::CenterParent);

    auto label = std::make_unique<Toolkit::Label>();
    label->SetName("StatusLabel");
    label->SetBounds(12, 10, 336, 16);
    StatusLabel = &Controls().Add(std::move(label));
    auto progress = std::make_unique<Toolkit::ProgressBar>();
    progress->SetName("Progress");
    progress->SetBounds(12, 32, 336, 18);
    // The maximum is the path count: the worker reports the number of paths done, not a
    // percentage, so each finished path moves the bar one step.
    progress->SetMaximum(int(m_paths.size()));
    Progress = &Controls().Add(std::move(progress));
    auto cancel = std::make_unique<Toolkit::Button>();
    cancel->SetName("CancelButton");
    cancel->SetText("キャンセル");
    cancel->SetBounds(268, 60, 80, 26);
    CancelButton = &Controls().Add(std::move(cancel));
    CancelButton->Click += [this](Toolkit::Object*, Toolkit::EventArgs&) { Cancel(); };

    m_worker.SetWorkerReportsProgress(true);
    m_worker.SetWorkerSupportsCancellation(true);
    // The worker only reads m_paths and m_step (fixed before it starts) and fills its own result.
    auto result = m_result;
    m_worker.DoWork += [this, result](Toolkit::Object*, Toolkit::DoWorkEventArgs& e) {
        for (std::size_t i = 0; i < m_paths.size(); ++i) {
            // Checked before each path only, so a step already running completes and only the
            // remaining paths are skipped.
            if (m_worker.CancellationPending()) {
                e.SetCancel(true);
                return;
            }
            std::string reason;
            // A step that throws counts as a failure with the exception's message instead of
            // ending the run.
            try {
                reason = m_step(m_paths[i]);
            } catch (const std::exception& ex) {
                reason = ex.what();
            }
            if (reason.empty())
                result->done.push_back(m_paths[i]);
            else
                result->failed.push_back({m_paths[i], reason});
            // After the third of ten paths this reports 3, and the label reads "3 / 10".
            m_worker.ReportProgress(int(i + 1), m_paths[i]);
        }
    };
    m_worker.ProgressChanged += [this](Toolkit::Object*, Toolkit::ProgressChangedEventArgs& e) {
        Progress->SetValue(std::min(e.ProgressPercentage(), Progress->Maximum()));
        StatusLabel->SetText(std::to_string(e.ProgressPercentage()) + " / " + std::to_string(m_paths.size()));
    };
    m_worker.RunWorkerCompleted += [this](Toolkit::Object*, Toolkit::RunWorkerCompletedEventArgs& e) {
        Hide();
        // A copy, so a worker error can be appended without changing the stored result.
        std::vector<FileJobFailure> failed = m_result->failed;
        if (e.Error()) {
            try {
                std::rethrow_exception(e.Error());
            } catch (const std::exception& ex) {
                // An empty path marks a failure of the whole run; Summary shows it with its own
                // label.
                failed.push_back({"", ex.what()});
            }
        }
        const std::string text = Summary(m_title, m_paths.size(), m_result->done.size(), failed, e.Cancelled());
        Toolkit::MessageBox::Show(Owner(), text, m_title, Toolkit::MessageBoxButtons::OK,
                                  failed.empty() ? Toolkit::MessageBoxIcon::Information : Toolkit::MessageBoxIcon::Warning);
        if (m_finished) m_finished(m_result->done, failed);
    };
}

FileJobWindow::~FileJobWindow() { Dispose(); }

void FileJobWindow::Dispose(bool disposing) {
    if (disposing) m_worker.Dispose();
    Toolkit::Form::Dispose(disposing);
}

void FileJobWindow::OnFormClosing(Toolkit::FormClosingEventArgs& e) {
    Toolkit::Form::OnFormClosing(e);
    // Only the user's close: when the owner closes, this window goes with it.
    if (e.Cancel() || e.CloseReason() != Toolkit::CloseReason::UserClosing || !m_worker.IsBusy()) return;
    e.SetCancel(true);
    Cancel();
}

void FileJobWindow::Start(Toolkit::Form* owner, Finished finished) {
    // Stored before the worker starts, so the completion handler finds it.
    m_finished = std::move(finished);
    StatusLabel->SetText("0 / " + std::to_string(m_paths.size()));
    if (owner) SetOwner(owner);
    Show();
    m_worker.RunWorkerAsync();
}

void FileJobWindow::Cancel() {
    if (m_worker.IsBusy()) m_worker.CancelAsync();
}

std::string FileJobWindow::Summary(const std::string& title, std::size_t total, std::size_t done,
                                   const std::vector<FileJobFailure>& failed, bool cancelled) {
    // With 8 of 10 done the first line carries "8 / 10"; a cancel and the failure list follow on
    // new lines.
    std::string text = title + "：" + std::to_string(done) + " / " + std::to_string(total) + " 件を処理しました。";
    if (cancelled) text += "\r\n途中でキャンセルされました。";
    if (!failed.empty()) {
        text += "\r\n次のファイルは処理できませんでした：";
        // Every failure is listed up to a screenful; the rest are counted.
        constexpr std::size_t kListed = 25;
        // At most 25 failures are listed: with 30, 25 appear and one line counts the other 5.
        for (std::size_t i = 0; i < failed.size() && i < kListed; ++i) {
            const auto& f = failed[i];
            text += "\r\n" + (f.path.empty() ? std::string("（全体）") : f.path) + "：" + f.reason;
        }
        if (failed.size() > kListed) text += "\r\nほか " + std::to_string(failed.size() - kListed) + " 件";
    }
    return text;
}

}  // namespace Demo
