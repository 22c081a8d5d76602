// The main() of every test executable: a headless Qt application unless the environment asks for a
// platform, GoogleTest, and a failure for any exception that escapes an event handler.
#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Toolkit/Application.h"

namespace {

// Lines the offscreen platform prints for every window; they say nothing about the code under test.
bool IsPlatformNoise(const QString& message) {
    return message.contains(QLatin1String("This plugin does not support")) ||
           message.contains(QLatin1String("XDG_RUNTIME_DIR"));
}

void MessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (IsPlatformNoise(message)) return;
    std::fprintf(stderr, "Qt: %s\n", message.toLocal8Bit().constData());
    if (type == QtFatalMsg) std::abort();
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(MessageHandler);
    ::testing::InitGoogleTest(&argc, argv);
    Toolkit::Application::Initialize(argc, argv);
    Toolkit::Application::ThreadException() += [](Toolkit::Object*, Toolkit::ThreadExceptionEventArgs& e) {
        ADD_FAILURE() << "An exception escaped an event handler: " << e.Message();
    };
    const int result = RUN_ALL_TESTS();
    std::fflush(stdout);
    std::fflush(stderr);
    Toolkit::Application::Shutdown();
    return result;
}
