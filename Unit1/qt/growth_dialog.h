#pragma once
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include "Unit1/form/growth_view.h"
#include "picture/recipe.h"
#include "platform_qt/image_view.h"

// The picture as it stands after a step of its redraw, at the window's
// magnification, with the current line's end point ringed: the ring is
// drawn over the picture, never into it.
class GrowthCanvas : public platform::ImageView {
    Q_OBJECT
public:
    using platform::ImageView::ImageView;
    void set_mark(std::optional<form::GrowthView::Point> point);
    void set_mark_visible(bool visible);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<form::GrowthView::Point> mark_;
    bool mark_visible_ = true;
};

// "Ako rastie": how the window's picture grows, drawing by drawing, with the
// plant, segment, part and numbers of each line. Space plays and pauses;
// Left and Right step a line, with Ctrl a segment, with Shift a plant; Home
// and End go to the start and the end; a scrubber reaches every step and a
// speed control sets the pace. It draws on a picture and a random sequence
// of its own (form::GrowthView): closing it leaves the window's picture,
// history and random sequence exactly as they were.
class GrowthDialog : public QDialog {
    Q_OBJECT
public:
    GrowthDialog(QWidget* parent, const orvenit::Recipe& picture, platform::Color text_color, int magnification);

    form::GrowthView& view() { return view_; }
    GrowthCanvas* canvas() const { return canvas_; }
    QLabel* text() const { return text_; }
    QSlider* scrubber() const { return scrubber_; }
    QSlider* speed() const { return speed_; }
    QPushButton* play_button() const { return play_; }
    bool playing() const { return timer_.isActive(); }

    void go(form::GrowthMove move);
    void go_to(std::size_t step);
    void set_playing(bool playing);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The step's picture, mark, text and scrubber; the description for a
    // screen reader only while not playing, so it is announced once a step.
    void show_step();
    bool handle_key(QKeyEvent* event);

    form::GrowthView view_;
    GrowthCanvas* canvas_ = nullptr;
    QLabel* text_ = nullptr;
    QSlider* scrubber_ = nullptr;
    QSlider* speed_ = nullptr;
    QPushButton* play_ = nullptr;
    QTimer timer_;
    bool first_show_ = true;
};
