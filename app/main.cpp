// Orvenit: five plants reshaped with four sliders.
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "Unit1/qt/Unit1.h"
#include "Unit1/qt/translations.h"
#include "app/message_output.h"
#include "app/platform_start.h"
#include "app/utf8_locale.h"
#include "picture/logo.h"
#include "Unit1/form/command_line.h"
#include "Unit1/form/language.h"
#include "Unit1/form/start_up.h"
#include "platform_qt/bitmap_image.h"

using namespace orvenit;

int main(int argc, char** argv) {
    // The system's language, for every message from the start on, until the
    // window applies a remembered choice.
    form::set_system_language(
        form::choose_language(form::posix_preferences([](const char* name) { return std::getenv(name); })));
    form::set_language(form::system_language());
    const form::Command command = form::parse_command_line(
        std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    if (command.help || command.version) return form::print_help_or_version(command, ORVENIT_VERSION);
    // The toolkit sees none of the arguments: its own options (-platform,
    // -style) are ignored like any other.
    int one_argument = argc > 0 ? 1 : 0;
    choose_utf8_character_type();
    // The window follows the density by its own rule (TForm1, form::Scale), in
    // whole device pixels; the toolkit must not scale it a second time.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    // Every message of the toolkit's, those collected while the platform
    // starts included, is printed escaped, one line each.
    install_escaped_message_output();
    watch_platform_start(form::tell_bad_argument(command));
    QApplication qt_application(one_argument, argv);
    platform_start_finished();
    QApplication::setApplicationName(QStringLiteral("Orvenit"));
    install_qt_translations(qt_application, form::language_codes[form::language()]);

    const int status = form::start_up(
        command, Form1,
        [] {
            const platform::Bitmap icon = draw_logo();
            QApplication::setWindowIcon(QPixmap::fromImage(platform::as_qimage(icon).copy()));
        },
        [](const std::string& text) { show_error(nullptr, QString::fromStdString(text)); },
        [](TForm1& form) {
            form.show();
            return QApplication::exec();
        });
    // The form is gone and nothing of ours is left to write. Qt 6.4's Wayland
    // client can deadlock in its own teardown (the display waits for its event
    // thread, which waits in wl_display_read_events), leaving a closed window's
    // process behind; on Wayland the process ends here instead. On X11 the
    // teardown stays: it hands a copied picture to a clipboard manager.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
