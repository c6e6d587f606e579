#include "Unit1/qt/Unit1.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <QSignalBlocker>
#include <span>
#include <stdexcept>

#include "Unit1/form/layout.h"
#include "Unit1/form/magnification.h"
#include "Unit1/form/sliders.h"
#include "Unit1/form/texts.h"
#include "platform_qt/accessible_role.h"
#include "platform_qt/fixed_frame.h"
#include "raster/fonts.h"
#include "system/quote.h"

#include "picture/logo.h"
#include "picture/parameters.h"
#include "picture/picture_font.h"

using namespace orvenit;

TForm1* Form1 = nullptr;

namespace {

// A screen reader hears the window as a frame with its title.
[[maybe_unused]] const bool frame_role = platform::set_accessible_role(TForm1::staticMetaObject, QAccessible::Window);

platform::Color window_text_color() { return QApplication::palette().color(QPalette::WindowText).rgb() | 0xFF000000u; }

// The stand-in for 8-point "MS Sans Serif": the picture's own caption face,
// carried inside the program, pixel_size pixels high (11 at 96 pixels per inch).
QFont form_font(int pixel_size) {
    static const QString family = [] {
        const auto add = [](std::span<const unsigned char> file) {
            return QFontDatabase::addApplicationFontFromData(
                QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()), qsizetype(file.size())));
        };
        const int ordinary = add(platform::liberation_sans_regular_data());
        const int bold = add(platform::liberation_sans_bold_data());
        if (ordinary < 0 || bold < 0) throw std::runtime_error("cannot load the font Liberation Sans");
        return QFontDatabase::applicationFontFamilies(ordinary).value(0);
    }();
    QFont font(family);
    font.setPixelSize(pixel_size);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

// Labels size themselves to their text, one text height high.
void set_caption(QLabel* caption, const QString& text) {
    caption->setText(text);
    caption->resize(caption->fontMetrics().horizontalAdvance(text), caption->property("text_height").toInt());
}

QString utf8(const std::string& text) { return QString::fromStdString(text); }

QLabel* new_caption(QWidget* parent, const form::Scale& scale, form::LabelPlace at, const QString& text) {
    auto* caption = new QLabel(parent);
    QFont font = form_font(scale(11));
    font.setBold(true);
    caption->setFont(font);
    caption->setTextFormat(Qt::PlainText);
    caption->setMargin(0);
    caption->setIndent(0);
    caption->setProperty("text_height", scale(form::label_height));
    caption->move(scale(at.left), scale(at.top));
    set_caption(caption, text);
    return caption;
}

QString parameter_caption(std::size_t p, std::int32_t value) { return utf8(form::caption(p, value)); }

platform::ScrollBar* new_slider(QWidget* parent, const form::Scale& scale, std::size_t p) {
    auto* slider = new platform::ScrollBar(parent);
    slider->setAccessibleName(utf8(form::parameter_name(p)));
    slider->setGeometry(as_rect(
        form::scaled(scale, {form::slider_left, form::slider_tops[p], form::slider_width, form::slider_height})));
    // Range and position are set before the handler is bound, so building
    // the window runs no handler.
    slider->setRange(parameters[p].min, parameters[p].max);
    slider->setValue(parameters[p].initial);
    return slider;
}

}  // namespace

QString error_text(const QString& message) { return utf8(form::error_text(message.toStdString())); }

void show_error(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Orvenit"), error_text(message), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

TForm1::TForm1(QWidget* owner, int density)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      Picture(picture_font(), program_random_source(), window_text_color()),
      logo_(draw_logo()),
      scale_(scale_for_density(density)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(utf8(form::window_title()));
    setFont(form_font(scale_.font_height));
    setLayoutDirection(Qt::LeftToRight);
    // The window stays where it was designed; only its inside follows the density.
    move(form::window_left, form::window_top);
    setFixedSize(as_rect(form::scaled(scale_, form::client_area)).size());

    Bevel1 = new platform::Bevel(this);
    Bevel1->setGeometry(as_rect(form::scaled(scale_, form::bevel_box)));
    obraz = new platform::ImageView(this);
    obraz->setAccessibleName(QString::fromUtf8(form::picture_name));
    Image1 = new platform::ImageView(this);
    Image1->setGeometry(as_rect(form::scaled(scale_, form::logo_box)));
    Image1->set_bitmap(&logo_);
    Image1->set_magnification(form::logo_magnification(scale_));
    // An image is named for a screen reader; the logo is the maker's mark.
    Image1->setAccessibleName(QString::fromUtf8(makers_mark));

    Label1 = new_caption(this, scale_, form::mark_place, QString::fromUtf8(makers_mark));
    Label2 = new_caption(this, scale_, form::title_place, QString::fromUtf8(form::title_text));
    QPalette blue = Label2->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Label2->setPalette(blue);
    Label3 = new_caption(this, scale_, form::caption_places[0], parameter_caption(0, parameters[0].initial));
    Label4 = new_caption(this, scale_, form::caption_places[1], parameter_caption(1, parameters[1].initial));
    Label5 = new_caption(this, scale_, form::caption_places[2], parameter_caption(2, parameters[2].initial));
    Label6 = new_caption(this, scale_, form::caption_places[3], parameter_caption(3, parameters[3].initial));

    vyska_p = new_slider(this, scale_, 0);
    linearita_p = new_slider(this, scale_, 1);
    dlzka_p = new_slider(this, scale_, 2);
    sub_p = new_slider(this, scale_, 3);
    setTabOrder(vyska_p, linearita_p);
    setTabOrder(linearita_p, dlzka_p);
    setTabOrder(dlzka_p, sub_p);

    connect(vyska_p, &QAbstractSlider::valueChanged, this, [this] { run_handler([this] { vyska_pChange(vyska_p); }); });
    connect(linearita_p, &QAbstractSlider::valueChanged, this,
            [this] { run_handler([this] { linearita_pChange(linearita_p); }); });
    connect(dlzka_p, &QAbstractSlider::valueChanged, this, [this] { run_handler([this] { dlzka_pChange(dlzka_p); }); });
    connect(sub_p, &QAbstractSlider::valueChanged, this, [this] { run_handler([this] { sub_pChange(sub_p); }); });

    for (std::size_t p = 0; p < parameters.size(); ++p) field(p) = parameters[p].initial;
    // One repaint per picture, not one per line: a half-drawn picture is never
    // worth showing. A screen reader learns which picture it is.
    on_picture = [this] {
        obraz->update();
        obraz->setAccessibleDescription(QString::fromUtf8("Recept obrázka: ") +
                                        QString::fromStdString(write_recipe(recipe())));
        record_picture();
    };
    obraz->set_bitmap(&bitmap());
    create_actions();
    create_open_action();
    create_history_actions();
    create_variations_action();
    create_growth_action();
    create_magnification_menu();
    kresli();
    platform::offer_fixed_frame(this);
}

void TForm1::showEvent(QShowEvent* event) {
    // Sent before the window is mapped, so the window manager reads these hints.
    platform::offer_fixed_frame(this);
    QWidget::showEvent(event);
    if (first_time_) {
        first_time_ = false;
        vyska_p->setFocus(Qt::OtherFocusReason);
    }
}

void TForm1::run_handler(const std::function<void()>& handler) {
    // Nothing may be thrown through the event loop.
    try {
        handler();
    } catch (const std::exception& e) {
        // Escaped before decoding, so that a byte that is not UTF-8 is shown
        // as what it is.
        show_error(this, QString::fromStdString(platform::escape_controls(e.what())));
    } catch (...) {
        show_error(this, QString::fromUtf8(form::unknown_failure));
    }
}

void TForm1::show_recipe(const Recipe& recipe) {
    platform::ScrollBar* const sliders[] = {vyska_p, linearita_p, dlzka_p, sub_p};
    QLabel* const captions[] = {Label3, Label4, Label5, Label6};
    for (std::size_t p = 0; p < parameters.size(); ++p) {
        // A handler would draw a picture per slider, each using up random values.
        const QSignalBlocker silence(sliders[p]);
        sliders[p]->setValue(recipe.values[p]);
        set_caption(captions[p], parameter_caption(p, recipe.values[p]));
    }
    draw(recipe);
}

// The field takes the slider's position, the caption beside the slider
// shows it, and the picture is drawn afresh.
void TForm1::slider_changed(std::size_t p, const platform::ScrollBar* slider, QLabel* caption) {
    const std::int32_t position = slider->value();
    move_slider(p, position, [&] { set_caption(caption, parameter_caption(p, position)); });
}

void TForm1::vyska_pChange(QObject*) { slider_changed(0, vyska_p, Label3); }
void TForm1::linearita_pChange(QObject*) { slider_changed(1, linearita_p, Label4); }
void TForm1::dlzka_pChange(QObject*) { slider_changed(2, dlzka_p, Label5); }
void TForm1::sub_pChange(QObject*) { slider_changed(3, sub_p, Label6); }
