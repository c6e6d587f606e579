// The Qt window's "Ako rastie…": opened by Ctrl+R or the picture's menu,
// stepped by its keys, each step's picture compared with the renderer's
// --growth frame, and closing it leaving everything as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include "Unit1/qt/Unit1.h"
#include "Unit1/qt/growth_dialog.h"
#include "picture/growth_text.h"
#include "picture/recipe.h"
#include "tests/Unit1/window_fixture.h"
#include "tests/image_file.h"
#include "tests/process.h"

using namespace orvenit;

namespace {

// Copies a grabbed image pixel by pixel, so that it can be compared by == with the renderer's
// frames and the window's bitmap. Converting to RGB32 first makes each pixel read opaque, whatever
// format the grab came in.
platform::Bitmap as_bitmap(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    platform::Bitmap b(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) b.set_pixel(x, y, rgb.pixel(x, y));
    return b;
}

class GrowthWindow : public WindowTest {
protected:
    QTemporaryDir directory;

    // The base class's SetUp runs first, and the window is shown last. A failed assertion here
    // keeps the test's body from running.
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(directory.isValid());
        show();
    }

    // Waits for the dialog to be the active modal widget, visible and with the window focus, since
    // keys sent earlier could miss it. It gives up after 100 rounds with a null pointer, which
    // callers must check before using it.
    GrowthDialog* opened() {
        for (int i = 0; i < 100; ++i) {
            if (auto* d = qobject_cast<GrowthDialog*>(QApplication::activeModalWidget()))
                if (d->isVisible() && QTest::qWaitForWindowActive(d)) return d;
            // qWait runs the event loop, which the dialog needs to appear; a plain sleep would
            // hold it up.
            QTest::qWait(10);
        }
        return nullptr;
    }
    // Sends the key to the dialog's focused child, as a keyboard would, or to the dialog itself
    // when no child has the focus.
    void key(GrowthDialog* d, QKeyCombination k) {
        QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, k.key(), k.keyboardModifiers());
    }
    // The renderer's frames of the construction of a picture, one per step.
    std::vector<platform::Bitmap> frames(const Recipe& r) {
        // The picture goes to the renderer as its written recipe, so the frames are made in
        // another process that shares no state with the window.
        const std::string gif = directory.filePath("grow.gif").toStdString();
        const ProcessResult v = run(ORVENIT_RENDER, {"--recipe", write_recipe(r), "--growth", "-o", gif});
        EXPECT_EQ(v.code, 0) << v.err;
        return read_gif(gif).frames;
    }
    // What the view shows, without the ring.
    platform::Bitmap shown(GrowthDialog* d) {
        // The ring is no part of the renderer's frames, so it is hidden for the grab and switched
        // on again for the steps that follow.
        d->canvas()->set_mark_visible(false);
        const platform::Bitmap b = as_bitmap(d->canvas()->grab().toImage());
        d->canvas()->set_mark_visible(true);
        return b;
    }
};

}  // namespace

TEST_F(GrowthWindow, EveryStepIsTheRenderersFrame) {
    form->choose_magnification(2);
    QTest::keyClick(form.get(), Qt::Key_Right);  // a later picture: a blue outline, new branches
    QTest::keyClick(form.get(), Qt::Key_F5);
    const Recipe picture = form->recipe();
    // A segment is 3 steps and the recipe's first value is the number of segments: a value of 3
    // would give 9 steps a plant.
    const std::size_t plant = 3 * std::size_t(picture.values[0]);  // steps of one plant
    QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
    GrowthDialog* d = opened();
    ASSERT_NE(d, nullptr);
    const std::vector<platform::Bitmap> expected = frames(picture);
    // There is a frame for each step but none for the empty canvas of step 0, so step n is
    // compared with expected[n - 1].
    ASSERT_EQ(expected.size(), d->view().count());
    EXPECT_EQ(d->view().step(), 0u);

    // The keys are pressed one after another in the same dialog, so each row counts from the row
    // before. The second End matters: it leaves the dialog at the last step for the comparison
    // with the window's picture below.
    const struct {
        QKeyCombination key;
        std::size_t step;
    } keys[] = {
        {Qt::Key_Right, 1},
        {Qt::Key_Right, 2},
        {Qt::CTRL | Qt::Key_Right, 7},
        {Qt::CTRL | Qt::Key_Right, 10},
        {Qt::SHIFT | Qt::Key_Right, 7 + plant},
        {Qt::SHIFT | Qt::Key_Right, 7 + 2 * plant},
        {Qt::Key_Right, 7 + 2 * plant + 1},
        {Qt::Key_Left, 7 + 2 * plant},
        {Qt::CTRL | Qt::Key_Left, 7 + 2 * plant - 3},
        {Qt::Key_End, expected.size()},
        {Qt::Key_Home, 0},
        {Qt::Key_End, expected.size()},
    };
    for (const auto& k : keys) {
        key(d, k.key);
        ASSERT_EQ(d->view().step(), k.step);
        EXPECT_EQ(d->scrubber()->value(), int(k.step));
        // Step 0 has no frame, and k.step - 1 would wrap round to a huge index.
        if (k.step == 0) continue;
        EXPECT_TRUE(shown(d) == magnify(expected[k.step - 1], 2)) << "step " << k.step;
        const DrawingStep& s = d->view().construction_step();
        EXPECT_NE(d->text()->text().toStdString().find(step_text(s).what), std::string::npos);
        EXPECT_EQ(d->canvas()->accessibleDescription(), d->text()->text());
    }
    // The last step is the window's picture.
    EXPECT_TRUE(shown(d) == magnify(form->bitmap(), 2));
    // The scrubber reaches any step.
    d->scrubber()->setValue(20);
    // The link works both ways: above, the keys moved the scrubber; here the scrubber moves the
    // view.
    EXPECT_EQ(d->view().step(), 20u);
    EXPECT_TRUE(shown(d) == magnify(expected[19], 2));
    d->close();
}

TEST_F(GrowthWindow, PlayingRunsToTheEnd) {
    QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
    GrowthDialog* d = opened();
    ASSERT_NE(d, nullptr);
    d->speed()->setValue(d->speed()->maximum());
    key(d, Qt::Key_Space);
    EXPECT_TRUE(d->playing());
    // Waits at most about ten seconds, 1000 rounds of 10 ms, and leaves as soon as playing stops,
    // so a player that never ends fails the next check instead of hanging the test.
    for (int i = 0; i < 1000 && d->playing(); ++i) QTest::qWait(10);
    EXPECT_FALSE(d->playing());
    EXPECT_EQ(d->view().step(), d->view().count());
    EXPECT_EQ(d->canvas()->accessibleDescription(), d->text()->text());
    d->close();
}

// Closing by Escape, the button or the window leaves the picture, its history
// and the random sequence exactly as they were: F5 afterwards is what it
// would have been.
TEST_F(GrowthWindow, ClosingChangesNothing) {
    QTest::keyClick(form.get(), Qt::Key_F5);
    // What must not change is noted before the dialog is first opened, and both rounds are held to
    // these same values.
    const Recipe before = form->recipe();
    const std::uint64_t drawn = program_random_source().count();
    const std::size_t steps = form->history().steps();
    const int pictures = redraws;
    // Round 0 closes by Escape, round 1 by close().
    for (int how = 0; how < 2; ++how) {
        QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
        GrowthDialog* d = opened();
        ASSERT_NE(d, nullptr);
        key(d, Qt::Key_End);
        // The dialog is thus closed while it plays, the case in which a timer still running could
        // touch something afterwards.
        key(d, Qt::Key_Space);  // plays again from the start
        // The QPointer turns null when the dialog is deleted; the plain pointer d would be left
        // dangling and must not be used after this wait.
        QPointer<GrowthDialog> watched(d);
        if (how == 0) key(d, Qt::Key_Escape);
        else d->close();
        for (int i = 0; i < 100 && watched; ++i) QTest::qWait(10);
        EXPECT_FALSE(watched) << "closed and deleted";
        // The window must be active again before the next round sends it Ctrl+R.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        EXPECT_EQ(form->recipe(), before);
        // A single number drawn by the dialog would shift each later picture, so the count itself
        // is compared, not just the recipe.
        EXPECT_EQ(program_random_source().count(), drawn);
        EXPECT_EQ(form->history().steps(), steps);
        EXPECT_EQ(redraws, pictures);
    }
    // This is the second F5 since the start, hence the renderer's two --again.
    QTest::keyClick(form.get(), Qt::Key_F5);
    const std::string png = directory.filePath("next.png").toStdString();
    ASSERT_EQ(run(ORVENIT_RENDER, {"--again", "--again", "-o", png}).code, 0);
    EXPECT_TRUE(form->bitmap() == read_png(png));
}

// The picture's menu offers it.
TEST_F(GrowthWindow, ThePicturesMenuOffersIt) {
    ASSERT_NE(form->action_growth, nullptr);
    EXPECT_TRUE(form->obraz->actions().contains(form->action_growth));
    EXPECT_EQ(form->action_growth->text(), QString::fromUtf8("Ako rastie…"));
    // Triggering the action takes the menu's way in without opening a menu, which would wait for
    // the mouse or keys.
    form->action_growth->trigger();
    GrowthDialog* d = opened();
    ASSERT_NE(d, nullptr);
    d->close();
}
