#pragma once
#include <QAbstractButton>
#include <QDialog>
#include <QPushButton>
#include <array>
#include <optional>

#include "Unit1/form/variations.h"
#include "picture/recipe.h"

// One cell of the grid: a variation's exact picture, magnified by a whole
// factor, with its number below; a button, so that a click, Space or Enter
// picks it and a screen reader hears "Variácia 3".
class VariationCell : public QAbstractButton {
    Q_OBJECT
public:
    VariationCell(QWidget* parent, int magnification);

    void show_variation(const platform::Bitmap* picture, std::uint64_t variation);
    // Where the picture lies in the cell: a frame's width in from its corner.
    static constexpr int inset = form::grid_gap / 2;
    QSize sizeHint() const override;

signals:
    // The cell took the focus (to be scrolled into view).
    void focused();

protected:
    void paintEvent(QPaintEvent*) override;
    void focusInEvent(QFocusEvent* event) override;
    // The arrows, Home, End and Enter are the grid's (the dialog's), not a
    // button's move to the next button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    const platform::Bitmap* picture_ = nullptr;
    int magnification_;
};

// "Variácie": the next nine variations of the window's picture, in the
// columns and rows that fit the screen (form::grid_shape), to pick one by a
// click, its number key 1–9, or the arrows and Enter; centred on the window.
// "Ďalšie" shows the nine after them, "Zavrieť" closes it. Picking one ends the dialog accepted
// with chosen() set; Escape or closing ends it rejected, and the window's
// picture and random sequence are as they were, since the grid draws on a
// picture and a sequence of its own.
class VariationsDialog : public QDialog {
    Q_OBJECT
public:
    // Opened on the window's picture; the captions in the pictures are
    // drawn in text_color, as the window draws them. magnification 0: the
    // shape that fits the screen; any other: three by three at it.
    VariationsDialog(QWidget* parent, const orvenit::Recipe& picture, platform::Color text_color,
                     int magnification = 0);

    const form::VariationGrid& grid() const { return grid_; }
    int magnification() const { return magnification_; }
    const form::GridShape& shape() const { return shape_; }
    VariationCell* cell(int i) const { return cells_[std::size_t(i)]; }
    QPushButton* more_button() const { return more_; }
    QPushButton* close_button() const { return close_; }
    // The recipe of the variation picked, once one is.
    const std::optional<orvenit::Recipe>& chosen() const { return chosen_; }

    void choose(int cell);
    void show_more();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int focused_cell() const;
    void centre_on_owner();
    void show_cells();

    form::VariationGrid grid_;
    int magnification_;
    std::array<VariationCell*, form::grid_cells> cells_{};
    QPushButton* more_ = nullptr;
    QPushButton* close_ = nullptr;
    form::GridShape shape_;
    std::optional<orvenit::Recipe> chosen_;
    bool first_show_ = true;
};
