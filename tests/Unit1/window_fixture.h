#pragma once
// A fresh program's window under test, counting the pictures it draws.
#include <gtest/gtest.h>

#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

#include "Unit1/form/settings_file.h"
#include "Unit1/qt/Unit1.h"

// Where a part of a slider (arrow, track, thumb) lies, as its style draws it.
inline QRect slider_part(platform::ScrollBar* s, QStyle::SubControl part) {
    QStyleOptionSlider o;
    o.initFrom(s);
    o.orientation = s->orientation();
    o.minimum = s->minimum();
    o.maximum = s->maximum();
    o.sliderPosition = s->sliderPosition();
    o.sliderValue = s->value();
    o.singleStep = s->singleStep();
    o.pageStep = s->pageStep();
    o.upsideDown = s->invertedAppearance();
    o.subControls = QStyle::SC_All;
    return s->style()->subControlRect(QStyle::CC_ScrollBar, &o, part, s);
}

// Each test starts as a fresh program that remembers no magnification.
inline void forget_magnification() {
    std::filesystem::remove(form::settings_place(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")).path);
}

class WindowTest : public testing::Test {
protected:
    std::unique_ptr<TForm1> form;
    int redraws = 0;  // kresli calls seen since the window was built

    void SetUp() override {
        orvenit::program_random_source() = orvenit::RandomSource{};  // each test starts as a fresh program
        form = std::make_unique<TForm1>();
        // Counted where the window learns of each complete picture.
        form->on_picture = [this, shown = std::move(form->on_picture)] {
            ++redraws;
            shown();
        };
    }

    void show() {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    static QPoint center(platform::ScrollBar* s, QStyle::SubControl part) { return slider_part(s, part).center(); }
};
