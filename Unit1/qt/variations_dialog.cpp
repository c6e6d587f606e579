// The grid of variations as a Qt dialog; which pictures it shows, their
// order and keys are the form's (Unit1/form/variations.h).
#include "Unit1/qt/variations_dialog.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <algorithm>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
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

void VariationCell::focusInEvent(QFocusEvent* event) {
    QAbstractButton::focusInEvent(event);
    emit focused();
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
        case Qt::Key_Enter:
            // Straight to the dialog: a scroll area between would take the arrows.
            QCoreApplication::sendEvent(window(), event);
            return;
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
    close_ = new QPushButton(QString::fromUtf8(form::text(form::Text::variations_close)), this);
    close_->setAutoDefault(false);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    // The form's rule, in the screen's pixels: each cell adds its focus frame
    // and caption, the dialog its margins, the buttons' row and a frame.
    const QRect room = (parent ? parent->screen() : screen())->availableGeometry();
    form::GridFrame frame;
    frame.cell_width = 2 * VariationCell::inset;
    frame.cell_height = 2 * VariationCell::inset + fontMetrics().height();
    frame.width = form::grid_gap + frame_width;
    frame.height = 2 * form::grid_gap + more_->sizeHint().height() + frame_height;
    shape_ = form::grid_shape(room.width(), room.height(), frame);
    if (shape_.scrolls) {
        // The scroll bar takes its width off the room across.
        frame.width += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        shape_ = form::grid_shape(room.width(), room.height(), frame);
    }
    // A magnification given: three by three at it.
    if (magnification > 0) shape_ = {3, 3, magnification, false};
    magnification_ = shape_.magnification;

    auto* cells_area = new QWidget;
    auto* cells = new QGridLayout(cells_area);
    cells->setSpacing(0);
    cells->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < form::grid_cells; ++i) {
        auto* cell = new VariationCell(cells_area, magnification_);
        connect(cell, &QAbstractButton::clicked, this, [this, i] { choose(i); });
        cells->addWidget(cell, i / shape_.columns, i % shape_.columns, Qt::AlignLeft | Qt::AlignTop);
        cells_[std::size_t(i)] = cell;
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(more_);
    buttons->addWidget(close_);
    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(form::grid_gap / 2, form::grid_gap / 2, form::grid_gap / 2, form::grid_gap / 2);
    all->setSpacing(form::grid_gap);
    if (shape_.scrolls) {
        // As high as the screen's room leaves, the buttons below always in view.
        auto* scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        scroll->setWidget(cells_area);
        scroll->setFixedSize(form::cells_width(shape_, frame) + scroll->verticalScrollBar()->sizeHint().width(),
                             std::max(1, room.height() - frame.height));
        all->addWidget(scroll);
        // The cell with the focus is scrolled into view.
        for (VariationCell* cell : cells_)
            connect(cell, &VariationCell::focused, scroll, [scroll, cell] { scroll->ensureWidgetVisible(cell, 0, 0); });
    } else {
        all->addWidget(cells_area);
    }
    all->addLayout(buttons);
    all->setSizeConstraint(QLayout::SetFixedSize);
    // Tab goes through the cells in reading order, then to "Ďalšie" and "Zavrieť".
    for (int i = 0; i + 1 < form::grid_cells; ++i) setTabOrder(cells_[std::size_t(i)], cells_[std::size_t(i) + 1]);
    setTabOrder(cells_.back(), more_);
    setTabOrder(more_, close_);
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
    if (first_show_) {
        cells_.front()->setFocus(Qt::OtherFocusReason);
        centre_on_owner();
    }
    first_show_ = false;
}

void VariationsDialog::centre_on_owner() {
    QWidget* owner = parentWidget();
    if (!owner) return;
    // Centred on the window, as far as the screen's room allows: never off it.
    const QRect room = owner->screen()->availableGeometry();
    const QSize outer = frameGeometry().size();
    const QPoint centre = owner->frameGeometry().center();
    const int left = std::clamp(centre.x() - outer.width() / 2, room.left(),
                                std::max(room.left(), room.right() + 1 - outer.width()));
    const int top = std::clamp(centre.y() - outer.height() / 2, room.top(),
                               std::max(room.top(), room.bottom() + 1 - outer.height()));
    move(left, top);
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
        cells_[std::size_t(form::moved_cell(focused < 0 ? 0 : focused, m, shape_.columns))]->setFocus(
            Qt::TabFocusReason);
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
