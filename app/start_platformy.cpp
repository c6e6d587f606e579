/*
 * Turns a failed start of Qt's platform plugin into a single line on standard error and exit
 * status 1. From sleduj_start_platformy on, pocas_startu collects messages in zaznamy, and
 * hlasenie reads them when a fatal one arrives: an unreachable display takes precedence, otherwise
 * the line names the plugin and its complaint. start_platformy_skonceny ends the collecting and
 * passes the messages on, in their order, to the handler that was installed before.
 */
#include "start_platformy.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "quote.h"

namespace {

struct Zaznam {
    QtMsgType typ;
    std::string kategoria;
    QString sprava;
};

std::vector<Zaznam> zaznamy;
QtMessageHandler predosly = nullptr;

std::string text(const QString& s) { return s.toLocal8Bit().toStdString(); }

// Both the category prefix and the wording must match, so a wl_display text under another category
// does not count.
bool displej_nedostupny() {
    for (const Zaznam& z : zaznamy) {
        if (z.kategoria.starts_with("qt.qpa.xcb") && z.sprava.contains(QLatin1String("could not connect to display")))
            return true;
        if (z.kategoria.starts_with("qt.qpa.wayland") && z.sprava.contains(QLatin1String("wl_display")))
            return true;
    }
    return false;
}

// The first message that quotes a plugin wins; QT_QPA_PLATFORM is consulted only without one, and
// unset or empty gives "(default)".
std::string meno_pluginu() {
    static const QRegularExpression v_uvodzovkach(QStringLiteral("platform plugin \"([^\"]*)\""));
    for (const Zaznam& z : zaznamy)
        if (const auto m = v_uvodzovkach.match(z.sprava); m.hasMatch()) return text(m.captured(1));
    const QByteArray z_prostredia = qgetenv("QT_QPA_PLATFORM");
    return z_prostredia.isEmpty() ? std::string("(default)") : z_prostredia.toStdString();
}

std::string hlasenie(const QString& osudova) {
    if (displej_nedostupny()) {
        const char* display = std::getenv("DISPLAY");
        return std::string("cannot open a display (") +
               (display ? "DISPLAY=" + platforma::quoted(display) : std::string("DISPLAY not set")) +
               "); the window needs a graphical session";
    }
    // The plugin's own first complaint is the reason; the toolkit's final
    // message only adds which plugins there are.
    QString dovod;
    for (const Zaznam& z : zaznamy)
        if (z.kategoria.starts_with("qt.qpa") && z.typ != QtDebugMsg && z.typ != QtInfoMsg) {
            dovod = z.sprava;
            break;
        }
    // Without a warning or critical message from qt.qpa, the first line of the fatal text stands
    // in as the reason.
    if (dovod.isEmpty()) dovod = osudova.section(QLatin1Char('\n'), 0, 0);
    std::string riadok = "the Qt platform plugin " + platforma::quoted(meno_pluginu()) +
                         " cannot start: " + platforma::quoted(text(dovod));
    static const QRegularExpression dostupne(QStringLiteral("Available platform plugins are: ([^\n]*?)\\.?\\s*$"));
    if (const auto m = dostupne.match(osudova); m.hasMatch())
        riadok += "; available plugins: " + platforma::quoted(text(m.captured(1)));
    return riadok;
}

void pocas_startu(QtMsgType typ, const QMessageLogContext& kontext, const QString& sprava) {
    if (typ == QtFatalMsg) {
        std::fprintf(stderr, "orvenit: %s\n", hlasenie(sprava).c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    // A null category is stored as an empty string, since a std::string must not be built from a
    // null pointer.
    zaznamy.push_back({typ, kontext.category ? kontext.category : "", sprava});
}

}  // namespace

void sleduj_start_platformy() { predosly = qInstallMessageHandler(pocas_startu); }

void start_platformy_skonceny() {
    qInstallMessageHandler(predosly);
    for (const Zaznam& z : zaznamy) {
        const QByteArray kategoria = QByteArray::fromStdString(z.kategoria);
        // The context keeps only the pointer, so the byte array has to outlive the
        // qt_message_output call.
        const QMessageLogContext kontext(nullptr, 0, nullptr, kategoria.constData());
        qt_message_output(z.typ, kontext, z.sprava);
    }
    zaznamy.clear();
}
