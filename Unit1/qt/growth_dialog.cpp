// "Ako rastie" as a Qt dialog; what it shows, its steps and words are the
// form's (Unit1/form/growth_view.h), its words the catalogue's.
#include "Unit1/qt/growth_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "Unit1/form/language.h"
#include "picture/picture.h"
#include "picture/picture_font.h"

// Lets a person watch a picture being built up step by step. The dialog's view_ holds the current
// step; the keys, the scrubber and the timer each move it and then go through show_step, which
// passes its bitmap, marked point and words to the widgets. GrowthCanvas paints the bitmap and
// lays a ring over it at the marked point. The speed slider sets the timer's interval, and playing
// stops once view_ cannot advance.
void GrowthCanvas::set_mark(std::optional<form::GrowthView::Point> point) {
    mark_ = point;
    update();
}

// Hides or shows the ring without forgetting the point it marks.
void GrowthCanvas::set_mark_visible(bool visible) {
    mark_visible_ = visible;
    update();
}

void GrowthCanvas::paintEvent(QPaintEvent* event) {
    // The picture goes first, since the ring has to lie on top of it, and the base class is done
    // painting before a second painter is opened on this widget.
    platform::ImageView::paintEvent(event);
    if (!mark_ || !mark_visible_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int m = magnification();
    // The half moves the centre from the pixel's corner to its middle: at magnification 3, x = 10
    // covers 30 to 33 and gives 31.5. The radius there is 11, and 5 at magnification 1.
    const QPointF centre((mark_->x + 0.5) * m, (mark_->y + 0.5) * m);
    const qreal radius = 3.0 * m + 2.0;
    // A dark ring inside a light one shows on white, silver and blue alike.
    p.setPen(QPen(Qt::white, 3));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QColor(200, 0, 0), 1.5));
    p.drawEllipse(centre, radius, radius);
}

GrowthDialog::GrowthDialog(QWidget* parent, const orvenit::Recipe& picture, platform::Color text_color,
                           int magnification)
    : QDialog(parent), view_(picture, orvenit::picture_font(), text_color) {
    setWindowTitle(QString::fromUtf8(form::text(form::Text::growth_title)));
    const int side = orvenit::Picture::side * std::max(magnification, 1);

    canvas_ = new GrowthCanvas(this);
    canvas_->set_magnification(std::max(magnification, 1));
    canvas_->setFixedSize(side, side);
    canvas_->setFocusPolicy(Qt::StrongFocus);
    canvas_->setAccessibleName(QString::fromUtf8(form::text(form::Text::growth_title)));
    canvas_->installEventFilter(this);

    text_ = new QLabel(this);
    text_->setWordWrap(true);
    // Room for the step's two lines, wrapped, at a fixed size: a wrapped
    // label that asked for more would be laid over the picture.
    text_->setFixedSize(std::max(side, fontMetrics().averageCharWidth() * 48), fontMetrics().lineSpacing() * 6);
    text_->setTextFormat(Qt::PlainText);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    scrubber_ = new QSlider(Qt::Horizontal, this);
    // Both ends count as steps, so the slider has count() + 1 positions.
    scrubber_->setRange(0, int(view_.count()));
    scrubber_->setAccessibleName(QString::fromUtf8(form::text(form::Text::growth_step)));
    // The filter sees the arrows, Home and End before the slider can use them for its own
    // movement.
    scrubber_->installEventFilter(this);
    connect(scrubber_, &QSlider::valueChanged, this, [this](int v) {
        if (std::size_t(v) != view_.step()) go_to(std::size_t(v));
    });

    play_ = new QPushButton(QString::fromUtf8(form::text(form::Text::growth_play)), this);
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter pressed
    // elsewhere would click one.
    play_->setAutoDefault(false);
    connect(play_, &QPushButton::clicked, this, [this] { set_playing(!playing()); });

    auto* speed_label = new QLabel(QString::fromUtf8(form::text(form::Text::growth_speed)), this);
    speed_ = new QSlider(Qt::Horizontal, this);
    speed_->setRange(0, int(std::size(form::growth_speeds)) - 1);
    speed_->setValue(form::growth_default_speed);
    speed_->setPageStep(1);
    speed_->setAccessibleName(QString::fromUtf8(form::text(form::Text::growth_speed)));
    speed_label->setBuddy(speed_);
    connect(speed_, &QSlider::valueChanged, this, [this](int v) { timer_.setInterval(form::growth_interval_ms(v)); });

    auto* close = new QPushButton(QString::fromUtf8(form::text(form::Text::growth_close)), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // The speed slider got its value before its handler was connected, so the first interval has
    // to be set here.
    timer_.setInterval(form::growth_interval_ms(form::growth_default_speed));
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (!view_.advance()) return set_playing(false);
        show_step();
    });

    auto* controls = new QHBoxLayout;
    controls->addWidget(play_);
    controls->addWidget(speed_label);
    controls->addWidget(speed_);
    controls->addStretch();
    controls->addWidget(close);
    auto* all = new QVBoxLayout(this);
    all->addWidget(canvas_);
    all->addWidget(text_);
    all->addWidget(scrubber_);
    all->addLayout(controls);
    // The dialog keeps to its layout's size and cannot be resized by hand.
    all->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(canvas_, scrubber_);
    setTabOrder(scrubber_, play_);
    setTabOrder(play_, speed_);
    setTabOrder(speed_, close);
    show_step();
}

void GrowthDialog::show_step() {
    canvas_->set_bitmap(&view_.canvas());
    canvas_->set_mark(view_.marked_point());
    const orvenit::StepText words = view_.text();
    const QString shown = QString::fromStdString(words.numbers.empty() ? words.what
                                                                       : words.what + "\n" + words.numbers);
    text_->setText(shown);
    {
        // The slider only follows the step here; its signal must not ask for another move.
        const QSignalBlocker quiet(scrubber_);
        scrubber_->setValue(int(view_.step()));
    }
    // While playing, the description is left alone, so a screen reader is not given new text at
    // each tick.
    if (!playing()) canvas_->setAccessibleDescription(shown);
}

void GrowthDialog::go(form::GrowthMove move) {
    view_.go(move);
    show_step();
}

// Playing is not stopped by a jump: the timer goes on from the new step.
void GrowthDialog::go_to(std::size_t step) {
    view_.go_to(step);
    show_step();
}

// Asking for the state already in force does nothing. A rewind happens before the timer starts, so
// show_step still describes the first step.
void GrowthDialog::set_playing(bool playing) {
    if (playing == this->playing()) return;
    if (playing) {
        // Playing from the end starts again.
        if (view_.step() >= view_.count()) go_to(0);
        timer_.start();
    } else {
        timer_.stop();
        show_step();  // the step it stopped at is announced
    }
    play_->setText(
        QString::fromUtf8(playing ? form::text(form::Text::growth_pause) : form::text(form::Text::growth_play)));
}

bool GrowthDialog::handle_key(QKeyEvent* event) {
    const Qt::KeyboardModifiers m = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    const auto step = [&](form::GrowthMove line, form::GrowthMove segment, form::GrowthMove plant) {
        // Shift wins over Ctrl, so Ctrl+Shift+Right moves by a plant.
        go(m & Qt::ShiftModifier ? plant : m & Qt::ControlModifier ? segment : line);
        return true;
    };
    switch (event->key()) {
        case Qt::Key_Space: set_playing(!playing()); return true;
        case Qt::Key_Left:
            return step(form::GrowthMove::back, form::GrowthMove::segment_back, form::GrowthMove::plant_back);
        case Qt::Key_Right:
            return step(form::GrowthMove::forward, form::GrowthMove::segment_forward, form::GrowthMove::plant_forward);
        case Qt::Key_Home: go(form::GrowthMove::start); return true;
        case Qt::Key_End: go(form::GrowthMove::end); return true;
        default: return false;
    }
}

bool GrowthDialog::eventFilter(QObject* watched, QEvent* event) {
    // On the picture and the scrubber the keys step the construction.
    if ((watched == canvas_ || watched == scrubber_) && event->type() == QEvent::KeyPress &&
        handle_key(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void GrowthDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first showing moves the focus, so that the stepping keys work at once.
    if (first_show_) canvas_->setFocus(Qt::OtherFocusReason);
    first_show_ = false;
}
