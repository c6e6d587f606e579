// The grid of variations as a Qt dialog; which pictures it shows, their
// order and keys are the form's (Unit1/form/variations.h).
#include "Unit1/qt/variations_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "Unit1/form/language.h"
#include "picture/picture_font.h"
#include "platform_qt/bitmap_image.h"

namespace {

// Room a title bar and a window frame take, about, on common desktops.
constexpr int frame_width = 16, frame_height = 48;

}  // namespace

VariationCell::VariationCell(QWidget* parent, int magnification)
    : QAbstractButton(parent), magnification_(magnification) {
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

QSize VariationCell::sizeHint() const {
    const int side = orvenit::Picture::side * magnification_ + 2 * inset;
    return {side, side + fontMetrics().height()};
}

void VariationCell::show_variation(const platform::Bitmap* picture, std::uint64_t variation) {
    picture_ = picture;
    const QString name = QString::fromStdString(form::variation_name(variation));
    setText(QString::number(variation));
    setAccessibleName(name);
    setToolTip(name);
    update();
}

void VariationCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int side = orvenit::Picture::side * magnification_;
    if (hasFocus()) {
        // The focus is a frame in the gap around the picture, never on it.
        p.fillRect(0, 0, side + 2 * inset, side + 2 * inset, palette().color(QPalette::Highlight));
    }
    if (picture_) {
        const QImage image = platform::as_qimage(*picture_);
        // Blocks of whole device pixels, as the window's own picture is shown.
        const qreal dpr = devicePixelRatioF();
        const int block = std::max(1, int(magnification_ * dpr + 0.5));
        QImage shown = image.scaled(image.width() * block, image.height() * block, Qt::IgnoreAspectRatio,
                                    Qt::FastTransformation);
        shown.setDevicePixelRatio(dpr);
        p.drawImage(QPoint(inset, inset), shown);
    }
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(0, side + 2 * inset, width(), fontMetrics().height()), Qt::AlignCenter, text());
}

void VariationCell::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Return:
        case Qt::Key_Enter: event->ignore(); return;
        default: QAbstractButton::keyPressEvent(event);
    }
}

VariationsDialog::VariationsDialog(QWidget* parent, const orvenit::Recipe& picture, platform::Color text_color,
                                   int magnification)
    : QDialog(parent), grid_(picture, orvenit::picture_font(), text_color), magnification_(magnification) {
    setWindowTitle(QString::fromUtf8(form::text(form::Text::variations_title)));
    more_ = new QPushButton(QString::fromUtf8(form::text(form::Text::more_variations)), this);
    // Never the dialog's default: Enter picks the cell that has the focus,
    // and means "Ďalšie" only on the button itself (keyPressEvent).
    more_->setAutoDefault(false);
    connect(more_, &QPushButton::clicked, this, [this] { show_more(); });
    if (magnification_ <= 0) {
        const QRect room = (parent ? parent->screen() : screen())->availableGeometry();
        const int extra_height = form::grid_side * fontMetrics().height() + more_->sizeHint().height() +
                                 form::grid_gap + frame_height;
        magnification_ = form::grid_magnification(room.width(), room.height(), frame_width + form::grid_gap,
                                                  extra_height);
    }

    auto* cells = new QGridLayout;
    cells->setSpacing(0);
    cells->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < form::grid_cells; ++i) {
        auto* cell = new VariationCell(this, magnification_);
        connect(cell, &QAbstractButton::clicked, this, [this, i] { choose(i); });
        cells->addWidget(cell, i / form::grid_side, i % form::grid_side);
        cells_[std::size_t(i)] = cell;
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(more_);
    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(form::grid_gap / 2, form::grid_gap / 2, form::grid_gap / 2, form::grid_gap / 2);
    all->setSpacing(form::grid_gap);
    all->addLayout(cells);
    all->addLayout(buttons);
    all->setSizeConstraint(QLayout::SetFixedSize);
    // Tab goes through the cells in reading order, then to "Ďalšie".
    for (int i = 0; i + 1 < form::grid_cells; ++i) setTabOrder(cells_[std::size_t(i)], cells_[std::size_t(i) + 1]);
    setTabOrder(cells_.back(), more_);
    show_cells();
}

void VariationsDialog::show_cells() {
    for (int i = 0; i < form::grid_cells; ++i)
        cells_[std::size_t(i)]->show_variation(&grid_.picture(i), grid_.variation(i));
}

void VariationsDialog::choose(int cell) {
    chosen_ = grid_.recipe(cell);
    accept();
}

void VariationsDialog::show_more() {
    grid_.next();
    show_cells();
}

int VariationsDialog::focused_cell() const {
    // The dialog's focus, also while another window is active for a moment.
    for (int i = 0; i < form::grid_cells; ++i)
        if (focusWidget() == cells_[std::size_t(i)]) return i;
    return -1;
}

void VariationsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The first cell has the focus, whatever the dialog would give it.
    if (first_show_) cells_.front()->setFocus(Qt::OtherFocusReason);
    first_show_ = false;
}

void VariationsDialog::keyPressEvent(QKeyEvent* event) {
    // The number keys pick a cell wherever the focus is.
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && event->text().size() == 1)
        if (const auto cell = form::cell_of_key(char32_t(event->text().front().unicode()))) {
            choose(*cell);
            return;
        }
    const int focused = focused_cell();
    const auto move = [&](form::GridMove m) {
        cells_[std::size_t(form::moved_cell(focused < 0 ? 0 : focused, m))]->setFocus(Qt::TabFocusReason);
    };
    switch (event->key()) {
        case Qt::Key_Left: return move(form::GridMove::left);
        case Qt::Key_Right: return move(form::GridMove::right);
        case Qt::Key_Up: return move(form::GridMove::up);
        case Qt::Key_Down: return move(form::GridMove::down);
        case Qt::Key_Home: return move(form::GridMove::first);
        case Qt::Key_End: return move(form::GridMove::last);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (focused >= 0) return choose(focused);
            if (focusWidget() == more_) return show_more();
            break;
        default: break;
    }
    QDialog::keyPressEvent(event);
}
