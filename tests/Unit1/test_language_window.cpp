// The Qt window in each language: every text around the picture follows a
// choice at once, the picture, its history and its random state stay, and
// the choice is remembered for the next start.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>

#include "Unit1/form/language.h"
#include "Unit1/form/layout.h"
#include "Unit1/form/sliders.h"
#include "picture/parameters.h"
#include "Unit1/qt/translations.h"
#include "picture/random_source.h"
#include "platform_qt/bitmap_image.h"
#include "tests/Unit1/window_fixture.h"

namespace {

constexpr std::size_t sk = 0, en = 1, cs = 2;

class LanguageWindow : public WindowTest {
protected:
    void SetUp() override {
        forget_magnification();
        WindowTest::SetUp();
    }
    void TearDown() override {
        form.reset();
        forget_magnification();
        form::set_language(sk);
        install_qt_translations(*qApp, "sk");
    }

    QStringList menu_texts() const {
        QStringList texts;
        for (QAction* a : form->obraz->actions()) texts << a->text();
        return texts;
    }
    QStringList language_texts() const {
        QStringList texts;
        for (QAction* a : form->language_menu->actions())
            if (!a->isSeparator()) texts << a->text() + (a->isChecked() ? "*" : "");
        return texts;
    }
};

TEST_F(LanguageWindow, ChoosingRetranslatesEverythingAndLeavesThePicture) {
    form->vyska_p->setValue(12);
    form->new_variation();
    const QImage picture = platform::as_qimage(form->bitmap()).copy();
    const orvenit::Recipe recipe = form->recipe();
    const std::size_t steps = form->history().steps();
    const std::uint64_t random = orvenit::program_random_source().state();
    const int drawn = redraws;
    EXPECT_EQ(language_texts(), QStringList({QString::fromUtf8("Podľa systému*"), QString::fromUtf8("Slovenčina"),
                                             "English", QString::fromUtf8("Čeština")}));

    form->choose_language(cs);
    EXPECT_EQ(form->Label2->text(), QString::fromUtf8("Tvorba rostlin pomocí L-systémů"));
    EXPECT_EQ(form->Label3->text(), QString::fromUtf8("Výška: 12"));
    EXPECT_EQ(form->Label5->text(), QString::fromUtf8("Délka linearity: 2"));
    EXPECT_EQ(form->dlzka_p->accessibleName(), QString::fromUtf8("Délka linearity"));
    EXPECT_EQ(form->obraz->accessibleName(), QString::fromUtf8("Obrázek rostlin"));
    EXPECT_TRUE(form->obraz->accessibleDescription().startsWith(QString::fromUtf8("Recept obrázku: orv1.v12.")));
    EXPECT_EQ(menu_texts(),
              QStringList({QString::fromUtf8("Nová variace"), QString::fromUtf8("Zpět"), "Znovu",
                           QString::fromUtf8("Variace…"), QString::fromUtf8("Jak roste…"),
                           QString::fromUtf8("Kopírovat obrázek a recept"), QString::fromUtf8("Vložit recept"),
                           QString::fromUtf8("Otevřít obrázek…"), QString::fromUtf8("Uložit obrázek…"), "",
                           QString::fromUtf8("Zvětšení"), "Jazyk"}));
    EXPECT_EQ(language_texts(), QStringList({QString::fromUtf8("Podle systému"), QString::fromUtf8("Slovenčina"),
                                             "English", QString::fromUtf8("Čeština*")}));
    // Qt's own buttons follow.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("Zrušit"));

    form->choose_language(en);
    EXPECT_EQ(form->Label2->text(), "Growing plants with L-systems");
    EXPECT_EQ(form->Label6->text(), "Sub-linearity: 0");
    EXPECT_EQ(form->vyska_p->accessibleName(), "Height");
    EXPECT_EQ(form->action_save->text(), QString::fromUtf8("Save picture…"));
    EXPECT_EQ(form->magnification_menu->title(), "Magnification");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");

    // The picture, its history and its random state as they were; nothing drawn.
    EXPECT_EQ(platform::as_qimage(form->bitmap()), picture);
    EXPECT_EQ(form->recipe(), recipe);
    EXPECT_EQ(form->history().steps(), steps);
    EXPECT_EQ(orvenit::program_random_source().state(), random);
    EXPECT_EQ(redraws, drawn);

    // Undo still goes back through the same pictures.
    form->undo();
    EXPECT_EQ(form->Label3->text(), "Height: 12");
}

TEST_F(LanguageWindow, TheChoiceIsRememberedAndTheSystemsCanBeChosenAgain) {
    form->choose_language(cs);
    form.reset();
    form::set_language(sk);  // as a new start on a Slovak system
    form = std::make_unique<TForm1>();
    EXPECT_EQ(form::language(), cs);
    EXPECT_EQ(form->Label2->text(), QString::fromUtf8("Tvorba rostlin pomocí L-systémů"));
    EXPECT_EQ(language_texts().constLast(), QString::fromUtf8("Čeština*"));

    // Back to the system's language, Slovak here, and remembered so.
    form->choose_language(std::nullopt);
    EXPECT_EQ(form->Label2->text(), QString::fromUtf8("Tvorba rastlín pomocou L-systémov"));
    EXPECT_EQ(language_texts().constFirst(), QString::fromUtf8("Podľa systému*"));
    form.reset();
    form = std::make_unique<TForm1>();
    EXPECT_EQ(form::language(), sk);
}

}  // namespace

namespace {

// Every text in its place, in every language at every density the window
// tests cover: the title left of the picture frame's right edge, each
// slider's caption, at its widest value, no wider than its slider. Measured
// in the form's bold font, as the labels size themselves.
TEST(LanguageFit, EveryTextFitsWhereTheSlovakOneStands) {
    for (const int density : {96, 120, 144, 192}) {
        TForm1 window(nullptr, density);
        const form::Scale& scale = window.scale();
        const int frame_right = scale(form::bevel_box.left + form::bevel_box.width);
        const int slider_right = scale(form::slider_left + form::slider_width);
        QLabel* const captions[] = {window.Label3, window.Label4, window.Label5, window.Label6};
        for (std::size_t l = 0; l < form::language_count; ++l) {
            window.choose_language(l);
            const QFontMetrics metrics(window.Label2->font());
            const char* code = form::language_codes[l];
            EXPECT_LE(window.Label2->x() + metrics.horizontalAdvance(window.Label2->text()), frame_right)
                << code << " at " << density << " dpi: " << window.Label2->text().toStdString();
            for (std::size_t p = 0; p < orvenit::parameters.size(); ++p) {
                int widest = 0;
                std::string widest_text;
                for (std::int32_t v = orvenit::parameters[p].min; v <= orvenit::parameters[p].max; ++v) {
                    const std::string text = form::caption(p, v);
                    // A bold glyph's ink may reach a pixel or two past its advance.
                    const int width = metrics.horizontalAdvance(QString::fromStdString(text)) + scale(2);
                    if (width > widest) widest = width, widest_text = text;
                }
                EXPECT_LE(captions[p]->x() + widest, slider_right)
                    << code << " at " << density << " dpi: " << widest_text;
            }
        }
    }
    form::set_language(sk);
    install_qt_translations(*qApp, "sk");
    forget_magnification();
}

}  // namespace
