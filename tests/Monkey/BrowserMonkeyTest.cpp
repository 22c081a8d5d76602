// Seeded random input on the photo browser and the windows it opens (the viewer), on a real folder
// that changes meanwhile: photos added, removed and rewritten, the folder removed and made again,
// watched by the browser. The grid view's invariants are checked after every event.
#include <gtest/gtest.h>

#if __has_include("BrowserWindow.h")

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "BrowserWindow.h"
#include "MonkeySupport.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Graphics.h"
#include "support/Render.h"
#include "support/UniqueTempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kBrowserEvents = Monkey::kSanitized ? 3'000 : 10'000;

class BrowserMonkey {
public:
    BrowserMonkey(std::uint64_t seed, TestSupport::TestClock& time, bool strict = Monkey::Strict())
        : m_random(seed), m_time(time), m_strict(strict) {
        fs::create_directories(m_folder);
        for (int i = 0; i < 10; ++i) AddPhoto();
    }
    ~BrowserMonkey() {
        Close();
        Monkey::Library().ClearSelectedObjectSet();
        TestSupport::Input::Reset();
    }

    std::string Run(std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i) {
            m_trail.SetIndex(i);
            if (!m_window || m_window->IsDisposed() || m_eventsLeftInSession-- <= 0) Open();
            try {
                Step();
            } catch (const std::exception& e) {
                return std::string("an exception reached the test driver: ") + e.what();
            }
            std::string broken = m_escaped.Take();
            if (broken.empty() && m_window && !m_window->IsDisposed())
                broken = Monkey::CheckGridView(m_window->GridView(), m_strict, m_trail, m_reported);
            if (!broken.empty()) return broken;
        }
        Close();
        return m_escaped.Take();
    }
    std::string Trail() const { return m_trail.Text(); }

private:
    void Open() {
        Close();
        TestSupport::Input::Reset();
        m_eventsLeftInSession = m_random.Uniform(100, 1500);
        Demo::BrowserOptions options;
        options.folder = m_folder;
        options.backgroundLoading = false;
        options.thumbnailCacheRoot = m_dir / "cache";
        options.clientSize = {m_random.Uniform(300, 1000), m_random.Uniform(200, 700)};
        options.watchFolder = true;
        m_window = std::make_unique<Demo::BrowserWindow>(options);
        m_window->SetStartPosition(Toolkit::FormStartPosition::Manual);
        m_window->SetLocation({0, 0});
        TestSupport::ShowAndExpose(*m_window);
        m_window->LoadLibrary();
        m_animationMs = m_random.Chance(0.3) ? m_random.Uniform(50, 300) : 0;
        m_window->GridView().Controller().SetAnimationSettings(
            CommonControls::GridView3DAnimationSettings(std::chrono::milliseconds(m_animationMs)));
        // Animations run inside the event that starts them, frame by frame on the stepping clock.
        m_time.SetAutoStep(m_animationMs > 0 ? m_random.Uniform(10, 60) : 0);
        m_trail.Add("open the browser, animations " + std::to_string(m_animationMs) + " ms");
    }

    void Close() {
        if (!m_window) return;
        m_trail.Add("dispose the browser");
        m_window.reset();
        m_time.Advance(3000);
        Toolkit::Application::DoEvents();
    }

    fs::path AddPhoto() {
        const int n = m_nextPhoto++;
        Toolkit::Bitmap picture(48 + n % 5 * 8, 36 + n % 3 * 8);
        {
            auto g = Toolkit::Graphics::FromImage(picture);
            g->Clear(Toolkit::Color::FromArgb(40 + n * 17 % 200, 90, 160));
        }
        const fs::path path = m_folder / ("p" + std::to_string(n) + (n % 4 == 3 ? ".png" : ".jpg"));
        picture.Save(path.string());
        // Spread over a few days, so that the library has several tables.
        const auto day = std::chrono::hours(24) * (n % 5);
        fs::last_write_time(path, fs::file_time_type::clock::now() - day);
        return path;
    }

    fs::path AnyPhoto() {
        std::vector<fs::path> photos;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(m_folder, ec)) photos.push_back(entry.path());
        if (photos.empty()) return {};
        std::sort(photos.begin(), photos.end());
        return photos[std::size_t(m_random.Uniform(0, int(photos.size()) - 1))];
    }

    void ChangeFolder() {
        std::error_code ec;
        const int kind = m_random.Uniform(0, 9);
        if (!fs::is_directory(m_folder)) {
            m_trail.Add("make the folder again");
            fs::create_directories(m_folder);
            for (int i = m_random.Uniform(0, 6); i > 0; --i) AddPhoto();
        } else if (kind < 4) {
            m_trail.Add("add a photo");
            AddPhoto();
        } else if (kind < 6) {
            const fs::path photo = AnyPhoto();
            m_trail.Add("remove " + photo.filename().string());
            if (!photo.empty()) fs::remove(photo, ec);
        } else if (kind < 8) {
            const fs::path photo = AnyPhoto();
            m_trail.Add("cut " + photo.filename().string() + " short");
            if (!photo.empty()) fs::resize_file(photo, fs::file_size(photo, ec) / 2, ec);
        } else {
            m_trail.Add("remove the folder");
            fs::remove_all(m_folder, ec);
        }
    }

    void Step() {
        const int kind = m_random.Uniform(0, 99);
        Demo::PhotoViewerWindow* viewer = m_window->Viewer();
        if (viewer && !viewer->IsDisposed() && viewer->Visible() && kind < 20) {
            static const std::vector<Toolkit::Keys> keys = {Toolkit::Keys::Left,  Toolkit::Keys::Right,
                                                            Toolkit::Keys::Space, Toolkit::Keys::PageUp,
                                                            Toolkit::Keys::Escape, Toolkit::Keys::Home};
            m_trail.Add("viewer:");
            Monkey::SendInput(m_random, *viewer, keys, m_trail);
        } else if (kind < 75) {
            Monkey::SendInput(m_random, m_window->GridView(), Monkey::GridKeys(), m_trail);
        } else if (kind < 87) {
            const double ms = m_random.Chance(0.5) ? m_random.Uniform(1, 60) : m_random.Uniform(300, 2000);
            m_trail.Add("time +" + std::to_string(int(ms)) + " ms");
            m_time.Advance(ms);
            Toolkit::Application::DoEvents();
        } else if (kind < 92) {
            ChangeFolder();
            Toolkit::Application::DoEvents();
        } else if (kind < 94) {
            m_trail.Add("F5");
            TestSupport::Input::KeyPress(*m_window, Toolkit::Keys::F5);
        } else if (kind < 96) {
            const int w = m_random.Uniform(150, 1000), h = m_random.Uniform(120, 700);
            m_trail.Add("resize the window " + std::to_string(w) + "x" + std::to_string(h));
            m_window->SetClientSize({w, h});
        } else {
            m_trail.Add("process events");
            Toolkit::Application::DoEvents();
        }
    }

    Monkey::Random m_random;
    TestSupport::TestClock& m_time;
    bool m_strict;
    Monkey::Trail m_trail;
    Monkey::EscapedExceptions m_escaped;
    TestSupport::UniqueTempDir m_dir{"cc-monkey"};
    fs::path m_folder = m_dir / "photos";
    int m_nextPhoto = 0;
    std::unique_ptr<Demo::BrowserWindow> m_window;
    int m_eventsLeftInSession = 0;
    int m_animationMs = 0;
    bool m_reported = false;
};

class BrowserMonkeyTest : public TestSupport::ManualTimeTest {};

TEST_F(BrowserMonkeyTest, RandomInputOnAChangingFolderKeepsTheBrowserConsistent) {
    const std::uint64_t seed = Monkey::Seed();
    const std::int64_t events = Monkey::EventCount(kBrowserEvents, Monkey::kAllEvents);
    RecordProperty("seed", std::to_string(seed));
    RecordProperty("events", std::to_string(events));
    SCOPED_TRACE("replay with CC_MONKEY_SEED=" + std::to_string(seed));
    const auto start = std::chrono::steady_clock::now();
    BrowserMonkey monkey(seed, time);
    const std::string broken = monkey.Run(events);
    EXPECT_EQ(broken, "") << "seed " << seed << "; the events before it:\n" << monkey.Trail();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "browser monkey: %lld events in %.1f s, seed %llu\n", static_cast<long long>(events), seconds,
                 static_cast<unsigned long long>(seed));
}

// A seed in which the key cursor was found on table 3 with table 1 in front: the press of a double
// click (event 77) on a picture showing behind the front table. That is where the view puts the
// cursor by design, and the check now allows it (on an item of a table behind the front one); the
// seed stays as a regression for the check and for the viewer the double click opens.
TEST_F(BrowserMonkeyTest, KeyCursorStaysOnTheFrontTableOrAClickedItemBehindIt_Seed1) {
    BrowserMonkey monkey(1, time, true);
    const std::string broken = monkey.Run(200);
    EXPECT_EQ(broken, "") << monkey.Trail();
}

// A seed in which a rescan (photos added, F5) built the library again and the view put the key
// cursor on table 0 with table 1 in front: its photo was found in an earlier table than before and
// the cursor was moved there, in front of the front table.
TEST_F(BrowserMonkeyTest, AFreshLibraryNeverPutsTheCursorInFrontOfTheFrontTable_Seed1797356909498683708) {
    BrowserMonkey monkey(1797356909498683708ull, time, true);
    const std::string broken = monkey.Run(300);
    EXPECT_EQ(broken, "") << monkey.Trail();
}

}  // namespace

#endif
