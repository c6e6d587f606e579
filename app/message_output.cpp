#include "app/message_output.h"

#include <QtGlobal>
#include <cstdio>

#include "system/quote.h"

namespace {

void escaped_output(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const std::string line = escaped_message_line(qFormatLogMessage(type, context, message));
    // One write a line, so that lines of two threads never mix.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

std::string escaped_message_line(const QString& formatted) {
    // A message that ends its own line has nothing more to say after it.
    QString text = formatted;
    while (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    return "orvenit: " + platform::escape_controls(text.toUtf8().toStdString()) + "\n";
}

void install_escaped_message_output() { qInstallMessageHandler(escaped_output); }
