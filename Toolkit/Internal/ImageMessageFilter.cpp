/*
 * Sits in front of whichever Qt message handler was installed before and keeps it in g_next.
 * Handle passes messages that are not from image plugins straight on. It reroutes image-plugin
 * messages to the cc.imageio category at debug level, and drops them unless that category's debug
 * output is enabled.
 */
#include "Toolkit/Internal/ImageMessageFilter.h"

#include <atomic>
#include <mutex>

namespace Toolkit::Internal {

namespace {

Q_LOGGING_CATEGORY(lcImageIo, "cc.imageio", QtInfoMsg)

std::atomic<QtMessageHandler> g_next{nullptr};
std::once_flag g_installed;

}  // namespace

void ImageMessageFilter::Install() {
    // call_once makes the swap happen a single time even when several threads call Install. The
    // handler that qInstallMessageHandler returns becomes the next one.
    std::call_once(g_installed, [] { g_next = qInstallMessageHandler(&ImageMessageFilter::Handle); });
}

bool ImageMessageFilter::IsInstalled() { return g_next.load() != nullptr; }

const QLoggingCategory& ImageMessageFilter::Category() { return lcImageIo(); }

QtMessageHandler ImageMessageFilter::SetNext(QtMessageHandler next) { return g_next.exchange(next); }

bool ImageMessageFilter::IsImageMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) return false;
    // A null category becomes empty text, so the comparisons below have something to read.
    const QLatin1String category(context.category ? context.category : "");
    if (category == QLatin1String("qt.gui.imageio") || category.startsWith(QLatin1String("qt.gui.imageio.")))
        return true;
    // libpng's own wording, whichever way it reaches the log.
    return message.startsWith(QLatin1String("libpng warning:")) || message.startsWith(QLatin1String("iCCP:")) ||
           message.contains(QLatin1String("known incorrect sRGB profile"));
}

void ImageMessageFilter::Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QtMessageHandler next = g_next.load();
    if (!IsImageMessage(type, context, message)) {
        if (next) next(type, context, message);
        return;
    }
    // Image messages are dropped when the category's debug level is off or no handler follows.
    if (!lcImageIo().isDebugEnabled() || !next) return;
    // The rebuilt context keeps the source location but names cc.imageio, so logging rules for
    // that category apply downstream. The message type is lowered to debug.
    const QMessageLogContext routed(context.file, context.line, context.function, lcImageIo().categoryName());
    next(QtDebugMsg, routed, message);
}

}  // namespace Toolkit::Internal
