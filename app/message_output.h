#pragma once
// The toolkit's own messages (Qt's, and the X connection's that come through
// Qt) printed as the program's own: one line each on standard error,
// "orvenit: " and the line in Qt's form (QT_MESSAGE_PATTERN, by default
// "category: message"), every control character, separator, bidirectional
// control and invalid byte escaped by the shared quoting rule.
#include <QString>
#include <string>

// The line printed for a formatted message.
std::string escaped_message_line(const QString& formatted);
// For the life of the program; the platform's start-up watch hands on to it.
void install_escaped_message_output();
