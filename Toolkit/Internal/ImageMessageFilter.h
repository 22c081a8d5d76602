#pragma once
// Private to the toolkit: keeps the image plugins' chatter off standard error.
//
// Decoding ordinary photos makes libpng and Qt's image plugins warn about things the user cannot
// act on (a known incorrect sRGB profile, an unusual iCCP chunk, extraneous JPEG bytes). Those
// messages go to the logging category cc.imageio at debug level, which is off unless asked for
// (QT_LOGGING_RULES="cc.imageio.debug=true"). Every other message goes on to the handler that was
// installed before. Failures to load an image are reported through the toolkit's results and
// exceptions, not through this channel, so nothing the user needs is lost.
#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

namespace Toolkit::Internal {

class ImageMessageFilter {
public:
    // Puts the filter in front of the message handler currently installed (once; later calls do
    // nothing). Thread-safe once installed: messages arrive from decoding threads too.
    static void Install();
    static bool IsInstalled();

    // Whether the message comes from an image plugin and is no error (critical and fatal messages
    // always pass).
    static bool IsImageMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);

    static const QLoggingCategory& Category();

    // The handler messages that are not filtered go to. For tests; returns the previous one.
    static QtMessageHandler SetNext(QtMessageHandler next);

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message);
};

}  // namespace Toolkit::Internal
