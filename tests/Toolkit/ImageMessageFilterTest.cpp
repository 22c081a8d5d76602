// Image plugin warnings (libpng's profile complaints and the like) stay off standard error unless
// the cc.imageio debug category is switched on; every other message reaches the handler that was
// installed before, unchanged.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QLoggingCategory>
#include <QtEndian>
#include <utility>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Internal/ImageMessageFilter.h"

using Toolkit::Internal::ImageMessageFilter;
namespace fs = std::filesystem;

namespace {

// One message as the next handler received it.
struct Recorded {
    QtMsgType type;
    std::string category;
    std::string message;
};

// The handler can run on any thread that logs, so the record is guarded.
std::mutex g_mutex;
std::vector<Recorded> g_recorded;

void Record(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    std::lock_guard lock(g_mutex);
    // A null category is stored as an empty string.
    g_recorded.push_back({type, context.category ? context.category : "", message.toStdString()});
}

// Puts a recorder behind the filter for the test, and leaves the logging rules as they were.
class ImageMessageFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ImageMessageFilter::IsInstalled()) << "the application installs the filter";
        g_recorded.clear();
        // SetNext returns the handler it replaces, and TearDown puts that handler back.
        m_next = ImageMessageFilter::SetNext(&Record);
    }
    void TearDown() override {
        ImageMessageFilter::SetNext(m_next);
        // An empty rule string drops rules a test set, such as switching cc.imageio.debug on.
        QLoggingCategory::setFilterRules(QString());
    }
    static std::vector<Recorded> Take() {
        std::lock_guard lock(g_mutex);
        // Hands back the records and leaves the list empty for the next step.
        return std::exchange(g_recorded, {});
    }

private:
    QtMessageHandler m_next = nullptr;
};

// Two categories under qt.gui.imageio and one outside it.
Q_LOGGING_CATEGORY(lcQtImageIo, "qt.gui.imageio")
Q_LOGGING_CATEGORY(lcQtJpeg, "qt.gui.imageio.jpeg")
Q_LOGGING_CATEGORY(lcOther, "cc.test.other")

TEST_F(ImageMessageFilterTest, ImageWarningsAreQuietAndEverythingElsePasses) {
    qCWarning(lcQtImageIo, "libpng warning: iCCP: known incorrect sRGB profile");
    qCInfo(lcQtImageIo, "libpng warning: iCCP: cHRM chunk does not match sRGB");
    qCWarning(lcQtJpeg, "Corrupt JPEG data: 2 extraneous bytes before marker 0xd9");
    // Text matters as well as category: this warning has no image category, yet it is kept off
    // too, while the QPainter warning below passes.
    qWarning("libpng warning: iCCP: known incorrect sRGB profile");
    qWarning("QPainter::begin: Paint device returned engine == 0");
    qCWarning(lcOther, "an ordinary warning");
    // A critical message from the image category is not quietened.
    qCCritical(lcQtImageIo, "an image plugin's critical error");

    const std::vector<Recorded> seen = Take();
    // Only the QPainter warning, the other category's warning and the critical message arrive, in
    // that order.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].type, QtWarningMsg);
    EXPECT_EQ(seen[0].message, "QPainter::begin: Paint device returned engine == 0");
    EXPECT_EQ(seen[1].category, "cc.test.other");
    EXPECT_EQ(seen[1].message, "an ordinary warning");
    EXPECT_EQ(seen[2].type, QtCriticalMsg);
    EXPECT_EQ(seen[2].category, "qt.gui.imageio");
}

TEST_F(ImageMessageFilterTest, TheDebugCategoryShowsThemWhenSwitchedOn) {
    EXPECT_FALSE(ImageMessageFilter::Category().isDebugEnabled()) << "off by default";
    // The rule stays in force until TearDown resets it.
    QLoggingCategory::setFilterRules(QStringLiteral("cc.imageio.debug=true"));
    qCWarning(lcQtImageIo, "libpng warning: iCCP: known incorrect sRGB profile");
    qCWarning(lcOther, "an ordinary warning");

    const std::vector<Recorded> seen = Take();
    ASSERT_EQ(seen.size(), 2u);
    // The quietened warning arrives as a debug message under cc.imageio, with its text unchanged.
    EXPECT_EQ(seen[0].type, QtDebugMsg);
    EXPECT_EQ(seen[0].category, "cc.imageio");
    EXPECT_EQ(seen[0].message, "libpng warning: iCCP: known incorrect sRGB profile");
    EXPECT_EQ(seen[1].type, QtWarningMsg);
    EXPECT_EQ(seen[1].category, "cc.test.other");
}

// A PNG whose colour profile libpng rejects, as many cameras and editors write them: loading it
// prints nothing, and the file still loads.
std::uint32_t Crc32(const QByteArray& bytes) {
    // The reflected CRC-32 that PNG chunks carry: the register starts at all ones and is inverted
    // at the end.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied only when a 1 is shifted out.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// The length covers the data alone, while the CRC covers type and data, as the PNG chunk layout
// requires.
QByteArray Chunk(const char* type, const QByteArray& data) {
    QByteArray body = QByteArray(type) + data;
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), out.data());
    out += body;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(Crc32(body), crc.data());
    return out + crc;
}

TEST_F(ImageMessageFilterTest, APngWithABrokenProfileLoadsQuietly) {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "PNG"));
    }
    // An iCCP chunk right after IHDR (8 bytes of signature, 25 of IHDR) whose profile is too short
    // to be a profile.
    const QByteArray profile = qCompress(QByteArray(40, 'x')).mid(4);  // the zlib stream alone
    // IHDR takes 4 bytes of length, 4 of type, 13 of data and 4 of CRC, 25 in all, so offset 33 is
    // just after it. "camera" taken with its 7th byte, the terminating zero, forms the name and
    // its separator, and the next zero byte selects compression method 0.
    png.insert(8 + 25, Chunk("iCCP", QByteArray("camera", 7) + QByteArray(1, '\0') + profile));

    // The process ID plus a random number keeps parallel runs from sharing the file.
    const fs::path file =
        fs::temp_directory_path() / ("cc-iccp-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()) + ".png");
    std::ofstream(file, std::ios::binary).write(png.constData(), png.size());

    auto bitmap = Toolkit::Bitmap::FromFile(file.string());
    // The file still loads despite the rejected profile.
    EXPECT_EQ(bitmap->Width(), 4);
    EXPECT_TRUE(Take().empty()) << "nothing reaches the log by default";

    QLoggingCategory::setFilterRules(QStringLiteral("cc.imageio.debug=true"));
    bitmap = Toolkit::Bitmap::FromFile(file.string());
    const std::vector<Recorded> seen = Take();
    fs::remove(file);
    ASSERT_FALSE(seen.empty()) << "libpng did not complain about the profile: the fixture is not what it should be";
    for (const Recorded& r : seen) {
        // Every message that appears is the profile complaint, under cc.imageio.
        EXPECT_EQ(r.category, "cc.imageio") << r.message;
        EXPECT_NE(r.message.find("iCCP"), std::string::npos) << r.message;
    }
}

}  // namespace
