// Desktop services: screen-saver inhibition against a private session bus with a recording
// service (and failing soft without one), the replaceable folder chooser, opening files through a
// file URL (no shell, so no character of a name is interpreted), and the trash.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "Toolkit/Application.h"
#include "Toolkit/DefaultApplication.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/FolderBrowserDialog.h"
#include "Toolkit/ScreenSaverInhibitor.h"
#include "Toolkit/Trash.h"
#include "UniqueTempDir.h"

using namespace Toolkit;
namespace fs = std::filesystem;

namespace {

// A stand-in for the desktop's screen-saver service: records the calls, hands out cookies.
class RecordingScreenSaver : public QDBusVirtualObject {
public:
    // Locked by handleMessage while it appends and by the test before it reads calls, because the
    // service answers on the event-serving thread while the inhibitor's call runs on another.
    std::mutex mutex;
    std::vector<std::string> calls;
    // Cookies start at 7 and rise by one for each Inhibit, so the first grant is 7 and the next 8,
    // matching the expected "UnInhibit 7" and "UnInhibit 8".
    uint nextCookie = 7;

    // Returns no introspection data; only the two method calls below are answered.
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        std::lock_guard lock(mutex);
        // Messages for any other interface, member or argument count are declined by returning
        // false.
        if (message.interface() != "org.freedesktop.ScreenSaver") return false;
        // Inhibit carries the application name and the reason, recorded for example as "Inhibit
        // cc-demo / slide show".
        if (message.member() == "Inhibit" && message.arguments().size() == 2) {
            calls.push_back("Inhibit " + message.arguments()[0].toString().toStdString() + " / " +
                            message.arguments()[1].toString().toStdString());
            // The reply carries the cookie as a uint; the post-increment means the next Inhibit
            // gets the following number.
            connection.send(message.createReply(QVariant::fromValue(nextCookie++)));
            return true;
        }
        if (message.member() == "UnInhibit" && message.arguments().size() == 1) {
            // UnInhibit's single argument is the cookie being released, recorded as for example
            // "UnInhibit 7".
            calls.push_back("UnInhibit " + std::to_string(message.arguments()[0].toUInt()));
            connection.send(message.createReply());
            return true;
        }
        return false;
    }
};

// A private session bus for one test.
class PrivateBus {
public:
    explicit PrivateBus(const fs::path& dir) {
        // The daemon listens on a socket file inside the test's folder, and --print-address=1
        // makes it write its address to standard output.
        m_daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1",
                                       "--address=unix:path=" + QString::fromStdString((dir / "bus").string())});
        // The address is the first line the daemon prints; if it does not start or print within
        // ten seconds each, m_address stays empty and the tests skip.
        if (m_daemon.waitForStarted(10000) && m_daemon.waitForReadyRead(10000)) {
            m_address = m_daemon.readLine().trimmed().toStdString();
        }
    }
    // Terminates the daemon and waits for it, so the bus process ends with the test.
    ~PrivateBus() {
        m_daemon.terminate();
        m_daemon.waitForFinished(10000);
    }
    const std::string& Address() const { return m_address; }

private:
    QProcess m_daemon;
    std::string m_address;
};

// Runs the call on another thread while this one keeps serving events (the recording service
// answers on this thread), until it is done.
template <typename F>
void RunServed(F call) {
    // Atomic because the worker thread sets it while this thread polls it.
    std::atomic<bool> done{false};
    std::thread t([&] {
        call();
        done = true;
    });
    // Pumping events lets the recorder, which is served on this thread, answer the blocking call;
    // the loop stops when the call is done or after 5,000,000 rounds, and join then waits in
    // either case.
    for (int i = 0; i < 5000000 && !done; ++i) {
        Application::DoEvents();
        std::this_thread::yield();
    }
    t.join();
}

TEST(ScreenSaverInhibitorTest, InhibitsAndReleasesThroughTheBus) {
    TestSupport::UniqueTempDir dir;
    PrivateBus bus(dir.Path());
    if (bus.Address().empty()) GTEST_SKIP() << "dbus-daemon could not start";

    // The service side connects under its own connection name, which is also what
    // disconnectFromBus uses at the end.
    QDBusConnection service = QDBusConnection::connectToBus(QString::fromStdString(bus.Address()), "cc-test-screensaver");
    ASSERT_TRUE(service.isConnected());
    RecordingScreenSaver recorder;
    // The object is registered at its path before the well-known name is claimed.
    ASSERT_TRUE(service.registerVirtualObject("/org/freedesktop/ScreenSaver", &recorder));
    ASSERT_TRUE(service.registerService("org.freedesktop.ScreenSaver"));

    // The inhibitor is given the private bus's address, so its calls reach the recorder.
    auto inhibitor = std::make_unique<ScreenSaverInhibitor>("cc-demo", bus.Address());
    bool first = false, second = false;
    // Inhibit waits for the bus reply, so it runs off this thread while this thread serves the
    // recorder.
    RunServed([&] {
        first = inhibitor->Inhibit("slide show");
        second = inhibitor->Inhibit("slide show");  // already held: no second call
    });
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_TRUE(inhibitor->IsInhibited());
    // The cookie is the first one the recorder handed out.
    EXPECT_EQ(inhibitor->Cookie(), 7u);
    EXPECT_EQ(inhibitor->Status(), "inhibited (cookie 7)");
    RunServed([&] { inhibitor->Release(); });
    EXPECT_FALSE(inhibitor->IsInhibited());
    RunServed([&] { inhibitor->Inhibit("again"); });
    // Destroyed while held: released on the way out.
    RunServed([&] { inhibitor.reset(); });
    std::lock_guard lock(recorder.mutex);
    // The second Inhibit sent nothing, Release returned cookie 7, the new Inhibit got 8, and
    // destruction released 8.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"Inhibit cc-demo / slide show", "UnInhibit 7", "Inhibit cc-demo / again", "UnInhibit 8"}));
    service.unregisterObject("/org/freedesktop/ScreenSaver");
    // Removes the named connection so a later test can connect under the same name.
    QDBusConnection::disconnectFromBus("cc-test-screensaver");
}

TEST(ScreenSaverInhibitorTest, FailsSoftWithoutBusOrService) {
    TestSupport::UniqueTempDir dir;
    {
        // A socket path where nothing listens gives a bus address that cannot be reached.
        ScreenSaverInhibitor noBus("cc-demo", "unix:path=" + (dir.Path() / "nothing-here").string());
        EXPECT_FALSE(noBus.Inhibit("slide show"));
        EXPECT_EQ(noBus.State(), ScreenSaverInhibitState::NoSessionBus);
        EXPECT_EQ(noBus.Status(), "no session bus");
        noBus.Release();  // nothing held: harmless
    }
    PrivateBus bus(dir.Path());
    if (bus.Address().empty()) GTEST_SKIP() << "dbus-daemon could not start";
    // On this bus no one owns the screen-saver name, so the call reaches the bus but the service
    // is unknown.
    ScreenSaverInhibitor noService("cc-demo", bus.Address());
    bool ok = true;
    RunServed([&] { ok = noService.Inhibit("slide show"); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(noService.State(), ScreenSaverInhibitState::Failed);
    // Status carries the bus error name, checked as a substring.
    EXPECT_NE(noService.Status().find("ServiceUnknown"), std::string::npos) << noService.Status();
}

class ScriptedChooser : public FolderChooser {
public:
    std::optional<std::string> answer;
    std::string seenDescription, seenInitial;
    // Records what the dialog passed and returns the scripted answer; an empty optional means the
    // user cancelled.
    std::optional<std::string> Choose(Form*, const std::string& description, const std::string& initialPath) override {
        seenDescription = description;
        seenInitial = initialPath;
        return answer;
    }
};

TEST(FolderBrowserDialogTest, ChoiceAndCancelThroughAReplaceableChooser) {
    auto chooser = std::make_shared<ScriptedChooser>();
    // The chooser is set for every dialog, so it is put back to nullptr at the end for the tests
    // that follow.
    FolderBrowserDialog::SetChooser(chooser);
    FolderBrowserDialog dialog;
    dialog.SetDescription("写真のフォルダー");
    dialog.SetSelectedPath("/photos");
    chooser->answer = "/photos/2024";
    EXPECT_EQ(dialog.ShowDialog(), DialogResult::OK);
    EXPECT_EQ(dialog.SelectedPath(), "/photos/2024");
    EXPECT_EQ(chooser->seenDescription, "写真のフォルダー");
    EXPECT_EQ(chooser->seenInitial, "/photos");
    chooser->answer.reset();
    // With no answer the dialog reports Cancel and leaves the earlier choice in SelectedPath.
    EXPECT_EQ(dialog.ShowDialog(), DialogResult::Cancel);
    EXPECT_EQ(dialog.SelectedPath(), "/photos/2024");
    FolderBrowserDialog::SetChooser(nullptr);
}

class RecordingLauncher : public UrlLauncher {
public:
    std::vector<std::string> urls;
    // Records the URL and reports success without launching anything.
    bool Launch(const std::string& url) override {
        urls.push_back(url);
        return true;
    }
};

TEST(DefaultApplicationTest, HandsOnAFileUrlThatRoundTripsAnyName) {
    auto launcher = std::make_shared<RecordingLauncher>();
    DefaultApplication::SetLauncher(launcher);
    // Shell metacharacters, the URL-special '%', '#' and '?', quotes, non-ASCII text and a name
    // beginning with '-' must each survive the trip into a URL unchanged.
    const std::string names[] = {
        "/tmp/plain.jpg",
        "/tmp/with space.jpg",
        "/tmp/$(touch pwned);`id`|&>.jpg",
        "/tmp/100% #1?.jpg",
        "/tmp/写真 'quoted\".jpg",
        "/tmp/-rf",
    };
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(DefaultApplication::Open(name));
        // StrictMode rejects a URL whose special characters were not percent-encoded, so each name
        // must be encoded properly to parse.
        const QUrl url(QString::fromStdString(launcher->urls.back()), QUrl::StrictMode);
        ASSERT_TRUE(url.isValid());
        EXPECT_EQ(url.scheme().toStdString(), "file");
        // Decoding the URL back to a local path must give the exact name that was opened.
        EXPECT_EQ(url.toLocalFile().toStdString(), name);
    }
    // A relative path is made absolute.
    DefaultApplication::Open("relative.jpg");
    EXPECT_EQ(QUrl(QString::fromStdString(launcher->urls.back())).toLocalFile().toStdString(), (fs::current_path() / "relative.jpg").string());
    // An empty path is rejected with an exception rather than handed to the launcher.
    EXPECT_THROW(DefaultApplication::Open(""), ArgumentException);
    DefaultApplication::SetLauncher(nullptr);
}

// Points HOME and XDG_DATA_HOME into a folder for the test and puts them back afterwards.
class HomeScope {
public:
    // The old values are saved before being overwritten so that the destructor can restore them.
    explicit HomeScope(const fs::path& home) {
        Save("HOME");
        Save("XDG_DATA_HOME");
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    }
    ~HomeScope() {
        // A variable that was unset before the scope is unset again, not set to an empty string.
        for (auto& [name, value] : m_saved) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }

private:
    void Save(const std::string& name) {
        const char* v = std::getenv(name.c_str());
        m_saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST(TrashTest, MovesFilesIntoTheUsersTrash) {
    TestSupport::UniqueTempDir dir;
    HomeScope home(dir.Path());
    const fs::path file = dir.Path() / "photo 1.jpg";
    // The space in the name checks that the trash keeps the name as it is.
    std::ofstream(file) << "picture";

    const TrashResult result = Trash::MoveToTrash(file.string());
    ASSERT_TRUE(result.moved) << result.error;
    EXPECT_FALSE(fs::exists(file));
    // Files land under XDG_DATA_HOME/Trash/files, with a matching .trashinfo file under
    // Trash/info.
    const fs::path trashed = dir.Path() / "data" / "Trash" / "files" / "photo 1.jpg";
    EXPECT_TRUE(fs::exists(trashed));
    EXPECT_EQ(fs::path(result.trashedPath), trashed);
    EXPECT_TRUE(fs::exists(dir.Path() / "data" / "Trash" / "info" / "photo 1.jpg.trashinfo"));

    // A missing file is reported through moved and error rather than thrown; only the empty path
    // at the end throws.
    const TrashResult missing = Trash::MoveToTrash((dir.Path() / "gone.jpg").string());
    EXPECT_FALSE(missing.moved);
    EXPECT_FALSE(missing.error.empty());
    EXPECT_THROW(Trash::MoveToTrash(""), ArgumentException);
}

}  // namespace
