/*
 * Holds back Qt's messages while the application object is built, so that a failed start can be
 * explained in one line. watch_platform_start puts during_start in charge, which stores messages
 * in entries; a fatal one makes it end the process, normally with the line failure_line builds
 * from them. If the start succeeds, platform_start_finished restores the earlier handler and
 * replays the entries to it. The handler meant to receive them must therefore be installed before
 * the watch begins.
 */
#include "app/platform_start.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "system/quote.h"

namespace {

// The category is copied because the message context holds only a bare pointer to it; file, line
// and function are not kept.
struct LogEntry {
    QtMsgType type;
    std::string category;
    QString message;
};

std::vector<LogEntry> entries;
QtMessageHandler previous_handler = nullptr;
int refused = 0;  // the status of arguments refused and told already

std::string text(const QString& s) { return s.toLocal8Bit().toStdString(); }

bool display_unavailable() {
    for (const LogEntry& z : entries) {
        if (z.category.starts_with("qt.qpa.xcb") && z.message.contains(QLatin1String("could not connect to display")))
            return true;
        if (z.category.starts_with("qt.qpa.wayland") && z.message.contains(QLatin1String("wl_display"))) return true;
    }
    return false;
}

std::string plugin_name() {
    static const QRegularExpression quoted_text(QStringLiteral("platform plugin \"([^\"]*)\""));
    for (const LogEntry& z : entries)
        if (const auto m = quoted_text.match(z.message); m.hasMatch()) return text(m.captured(1));
    const QByteArray from_environment = qgetenv("QT_QPA_PLATFORM");
    return from_environment.isEmpty() ? std::string("(default)") : from_environment.toStdString();
}

std::string failure_line(const QString& fatal) {
    if (display_unavailable()) {
        const char* display = std::getenv("DISPLAY");
        return std::string("cannot open a display (") +
               (display ? "DISPLAY=" + platform::quoted(display) : std::string("DISPLAY not set")) +
               "); the window needs a graphical session";
    }
    // The plugin's own first complaint is the reason; the toolkit's final
    // message only adds which plugins there are.
    QString reason;
    for (const LogEntry& z : entries)
        if (z.category.starts_with("qt.qpa") && z.type != QtDebugMsg && z.type != QtInfoMsg) {
            reason = z.message;
            break;
        }
    if (reason.isEmpty()) reason = fatal.section(QLatin1Char('\n'), 0, 0);
    std::string line = "the Qt platform plugin " + platform::quoted(plugin_name()) +
                       " cannot start: " + platform::quoted(text(reason));
    // The lazy group leaves out the closing full stop and blanks: a fatal text ending in "are:
    // wayland, xcb." yields "wayland, xcb".
    static const QRegularExpression available(QStringLiteral("Available platform plugins are: ([^\n]*?)\\.?\\s*$"));
    if (const auto m = available.match(fatal); m.hasMatch())
        line += "; available plugins: " + platform::quoted(text(m.captured(1)));
    return line;
}

void during_start(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        if (refused) std::_Exit(refused);
        std::fprintf(stderr, "orvenit: %s\n", failure_line(message).c_str());
        std::fflush(stderr);
        // Returning would let Qt abort; _Exit ends the process at once, running no destructors or
        // exit handlers over the half-built application.
        std::_Exit(1);
    }
    entries.push_back({type, context.category ? context.category : "", message});
}

}  // namespace

void watch_platform_start(int refused_status) {
    refused = refused_status;
    previous_handler = qInstallMessageHandler(during_start);
}

void platform_start_finished() {
    // Restored before the replay: with during_start still installed, qt_message_output would push
    // into entries while the loop walks it.
    qInstallMessageHandler(previous_handler);
    for (const LogEntry& z : entries) {
        const QByteArray category = QByteArray::fromStdString(z.category);
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        qt_message_output(z.type, context, z.message);
    }
    entries.clear();
}
