// Opening a picture file in the window: Ctrl+O's dialog, a dropped file and
// the form's one way of opening (Unit1/form/open_picture.h). A PNG, SVG or
// GIF the renderer wrote shows the renderer's picture pixel for pixel, with
// the sliders and captions at its values; every other file gets one error box
// naming it and the reason, and changes nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Unit1/form/open_picture.h"
#include "Unit1/form/sliders.h"
#include "Unit1/qt/Unit1.h"
#include "picture/parameters.h"
#include "raster/png_encoder.h"
#include "platform_qt/bitmap_image.h"
#include "tests/Unit1/dialog_answer.h"
#include "tests/image_file.h"
#include "tests/png_chunks.h"
#include "tests/process.h"
#include "tests/Unit1/window_fixture.h"

using namespace orvenit;

namespace {

class OpenPictureTest : public WindowTest {
protected:
    QTemporaryDir folder;

    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        show();
    }

    std::string path(const char* name) const { return folder.filePath(QString::fromUtf8(name)).toStdString(); }

    // Runs the renderer; its output is the last argument.
    void render(const std::vector<std::string>& arguments) const {
        const ProcessResult r = run(ORVENIT_RENDER, arguments);
        ASSERT_EQ(r.code, 0) << r.err;
    }

    // The picture a file carries, as the renderer reads it from the file.
    Recipe recipe_in(const std::string& file) const {
        const ProcessResult r = run(ORVENIT_RENDER, {"--from", file, "--print-recipe"});
        EXPECT_EQ(r.code, 0) << r.err;
        std::string line = r.out.substr(0, r.out.find('\n'));
        return parse_recipe(line).recipe.value_or(Recipe{});
    }

    // The window shows recipe's picture exactly, the renderer's, with the
    // sliders and their captions at its values.
    void shows(const Recipe& recipe) {
        EXPECT_EQ(form->recipe(), recipe);
        platform::ScrollBar* const sliders[] = {form->vyska_p, form->linearita_p, form->dlzka_p, form->sub_p};
        QLabel* const captions[] = {form->Label3, form->Label4, form->Label5, form->Label6};
        for (std::size_t p = 0; p < parameters.size(); ++p) {
            EXPECT_EQ(sliders[p]->value(), recipe.values[p]);
            EXPECT_EQ(form->field(p), recipe.values[p]);
            EXPECT_EQ(captions[p]->text().toStdString(), form::caption(p, recipe.values[p]));
        }
        const std::string expected = path("expected.png");
        render({"--recipe", write_recipe(recipe), "-o", expected});
        EXPECT_EQ(differences(form->obraz->grab().toImage(), read_png(expected)), 0) << write_recipe(recipe);
        EXPECT_EQ(differences(platform::as_qimage(form->bitmap()), read_png(expected)), 0);
    }

    // All an opening could change.
    struct Snapshot {
        Recipe recipe;
        std::vector<int> positions;
        QStringList captions;
        int redraws;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot state() const {
        Snapshot s{form->recipe(), {}, {}, redraws};
        for (platform::ScrollBar* b : {form->vyska_p, form->linearita_p, form->dlzka_p, form->sub_p})
            s.positions.push_back(b->value());
        for (QLabel* l : {form->Label3, form->Label4, form->Label5, form->Label6}) s.captions << l->text();
        return s;
    }

    // A drop of mime onto the picture, as the desktop delivers it; true when
    // the window took the drag.
    bool drop(QMimeData& mime) {
        const QPoint at = form->obraz->geometry().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &dropped);
        // The file is opened once the drop is over.
        QCoreApplication::processEvents();
        return dropped.isAccepted();
    }
};

struct OpenedFile {
    const char* name;
    std::vector<std::string> render;  // the renderer's arguments before -o
    const char* file;
};

void PrintTo(const OpenedFile& o, std::ostream* os) { *os << o.name; }

class OpenedFiles : public OpenPictureTest, public testing::WithParamInterface<OpenedFile> {};

}  // namespace

// Every kind of file Orvenit writes gives its picture (a sweep's first frame).
TEST_P(OpenedFiles, ShowTheRenderersPictureWithTheSlidersAtItsValues) {
    const OpenedFile& o = GetParam();
    const std::string file = path(o.file);
    std::vector<std::string> arguments = o.render;
    arguments.insert(arguments.end(), {"-o", file});
    render(arguments);
    const Recipe carried = recipe_in(file);
    const int before = redraws;
    form->open_picture(QString::fromStdString(file));
    EXPECT_EQ(redraws, before + 1);  // drawn once, as a pasted recipe is
    shows(carried);
}

INSTANTIATE_TEST_SUITE_P(
    Open, OpenedFiles,
    testing::Values(OpenedFile{"png", {"--recipe", "orv1.v20.l-7.d40.s90.r12345.f0"}, "a.png"},
                    OpenedFile{"first_picture_magnified", {"--vyska", "3", "--scale", "4"}, "first.png"},
                    OpenedFile{"svg", {"--recipe", "orv1.v28.l20.d100.s180.r18446744073709551615.f0"}, "a.svg"},
                    OpenedFile{"gif_sweep", {"--move", "dlzka=30", "--sweep", "sub=-140..180/80"}, "film.gif"},
                    OpenedFile{"contact_sheet", {"--sweep", "vyska=5..9/2", "--columns", "2"}, "sheet.png"},
                    OpenedFile{"odd_name", {"--recipe", "orv1.v1.l0.d0.s0.r7.f0"}, "rastliny 'x' ľ.PNG"}),
    [](const testing::TestParamInfo<OpenedFile>& i) { return std::string(i.param.name); });

// Ctrl+O asks in a Slovak file dialog; the file chosen is opened, and
// cancelling changes nothing.
TEST_F(OpenPictureTest, CtrlOOpensTheFileChosenInTheDialog) {
    const std::string file = path("chosen.png");
    render({"--recipe", "orv1.v20.l-7.d40.s90.r12345.f0", "-o", file});
    const Snapshot before = state();
    QString title;
    QStringList buttons, filters;
    int dialogs = 0;
    const auto ask = [&](bool choose) {
        // The keys reach the window while it is the active one.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        with_answer(
            [&](QWidget* window) {
                auto* dialog = qobject_cast<QFileDialog*>(window);
                if (!dialog) return;
                ++dialogs;
                title = dialog->windowTitle();
                filters = dialog->nameFilters();
                buttons.clear();
                for (const QPushButton* b : dialog->findChild<QDialogButtonBox*>()->findChildren<QPushButton*>())
                    buttons << b->text();
                if (!choose) return static_cast<QDialog*>(dialog)->reject();
                // Typed, as a user does: selectFile leaves a focused name field alone.
                auto* name_edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(name_edit, nullptr);
                dialog->setDirectory(folder.path());
                name_edit->setText(QStringLiteral("chosen.png"));
                static_cast<QDialog*>(dialog)->accept();  // as the Open button does
            },
            [&] {
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(focus ? focus : form.get(), Qt::Key_O, Qt::ControlModifier);
            });
    };
    ask(false);
    EXPECT_TRUE(state() == before);
    ask(true);
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(title, QString::fromUtf8("Otvoriť obrázok"));
    EXPECT_EQ(filters, QStringList({QString::fromUtf8("Obrázky z programu Orvenit (*.png *.svg *.gif)"),
                                    QString::fromUtf8("Všetky súbory (*)")}));
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({QString::fromUtf8("&Otvoriť"), QString::fromUtf8("Zrušiť")}));
    EXPECT_EQ(redraws, before.redraws + 1);
    shows(Recipe{{20, -7, 40, 90}, 12345, false});
}

// The command is in the picture's menu, before saving.
TEST_F(OpenPictureTest, ThePicturesMenuOffersIt) {
    const QList<QAction*> menu = form->obraz->actions();
    const qsizetype at = menu.indexOf(form->action_open);
    ASSERT_GE(at, 0);
    EXPECT_EQ(menu.value(at + 1), form->action_save);
    EXPECT_EQ(form->action_open->text(), QString::fromUtf8("Otvoriť obrázok…"));
    EXPECT_EQ(form->action_open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
}

// An opened picture is one step: undo shows the picture before it, redo the
// opened one again.
TEST_F(OpenPictureTest, OpeningIsOneStepOfTheHistory) {
    const std::string file = path("undo.png");
    render({"--recipe", "orv1.v20.l-7.d40.s90.r12345.f0", "-o", file});
    const Recipe first = form->recipe();
    form->open_picture(QString::fromStdString(file));
    const Recipe opened = form->recipe();
    EXPECT_TRUE(form->action_undo->isEnabled());
    form->action_undo->trigger();
    EXPECT_EQ(form->recipe(), first);
    form->action_redo->trigger();
    EXPECT_EQ(form->recipe(), opened);
    shows(Recipe{{20, -7, 40, 90}, 12345, false});
}

// One local file dropped onto the window is opened; text, several files or an
// address elsewhere are not taken.
TEST_F(OpenPictureTest, ADroppedFileIsOpened) {
    const std::string file = path("dropped.gif");
    render({"--recipe", "orv1.v12.l3.d-50.s-140.r99.f0", "--sweep", "sub=-140..-130/5", "-o", file});
    const Snapshot before = state();
    QMimeData text, two, remote;
    text.setText(QString::fromStdString(file));
    two.setUrls({QUrl::fromLocalFile(QString::fromStdString(file)), QUrl::fromLocalFile(QString::fromStdString(file))});
    remote.setUrls({QUrl(QStringLiteral("https://example.org/a.png"))});
    for (QMimeData* refused : {&text, &two, &remote})
        EXPECT_FALSE(drop(*refused)) << refused->formats().join(' ').toStdString();
    EXPECT_TRUE(state() == before);

    QMimeData one;
    one.setUrls({QUrl::fromLocalFile(QString::fromStdString(file))});
    EXPECT_TRUE(drop(one));
    EXPECT_EQ(redraws, before.redraws + 1);
    shows(Recipe{{12, 3, -50, -140}, 99, false});
}

namespace {

struct BadFile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;  // makes the file at the path
    const char* reason;                                      // the box's words on what is wrong
};

void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }

void write(const std::filesystem::path& p, const std::vector<unsigned char>& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<unsigned char> plain_png() {
    platform::Bitmap b(4, 3);
    return platform::encode_png(b, 1);
}

std::vector<unsigned char> png_with_recipe_text(std::string_view text) {
    const png_chunks::Split split = png_chunks::split_after_header(plain_png());
    return png_chunks::joined({split.head, png_chunks::text_chunk("orvenit-recipe", text), split.rest});
}

class BadFiles : public OpenPictureTest, public testing::WithParamInterface<BadFile> {
protected:
    // The box after open, once, naming the file quoted and the reason, with
    // nothing changed.
    void refused(const std::string& file, const std::function<void()>& open) {
        const BadFile& b = GetParam();
        const Snapshot before = state();
        const ErrorBox box = error_box(open);
        EXPECT_EQ(box.how_many, 1);
        EXPECT_EQ(box.title, "Orvenit");
        EXPECT_EQ(box.format, Qt::PlainText);
        EXPECT_TRUE(box.text.contains(QString::fromStdString("'" + file + "'"))) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QString::fromUtf8(b.reason))) << box.text.toStdString();
        EXPECT_TRUE(state() == before);
    }
};

}  // namespace

TEST_P(BadFiles, GetOneBoxNamingTheFileAndChangeNothing) {
    const std::string file = path("bad.png");
    GetParam().make(file);
    refused(file, [&] { form->run_handler([&] { form->open_picture(QString::fromStdString(file)); }); });
}

TEST_P(BadFiles, DroppedGetTheSameBox) {
    const std::string file = path("bad.png");
    GetParam().make(file);
    QMimeData one;
    one.setUrls({QUrl::fromLocalFile(QString::fromStdString(file))});
    refused(file, [&] { drop(one); });
}

INSTANTIATE_TEST_SUITE_P(
    Open, BadFiles,
    testing::Values(
        BadFile{"another_programs_png", [](const auto& p) { write(p, plain_png()); },
                "nenesie recept programu Orvenit"},
        BadFile{"text", [](const auto& p) { write(p, {'o', 'r', 'v', '1', '\n'}); },
                "nie je obrázok z programu Orvenit"},
        BadFile{"empty", [](const auto& p) { write(p, {}); }, "nie je obrázok z programu Orvenit"},
        BadFile{"truncated_in_its_recipe",
                [](const auto& p) {
                    std::vector<unsigned char> png = png_with_recipe_text("orv1.v20.l-7.d40.s90.r12345.f0");
                    png.resize(8 + 25 + 20);
                    write(p, png);
                },
                "sa nedá prečítať"},
        BadFile{"bad_recipe", [](const auto& p) { write(p, png_with_recipe_text("orv1.v29.l5.d2.s0.r0.f1")); },
                "nesie chybný recept"},
        // Shown escaped, never obeyed by whatever displays the message.
        BadFile{"recipe_with_control_characters",
                [](const auto& p) { write(p, png_with_recipe_text("orv1\x1b[2J\u202e")); }, "\\x1b[2J<U+202E>"},
        // 2 GB, nearly all of it a hole: refused from its head, at once.
        BadFile{"huge_sparse_file",
                [](const auto& p) {
                    const png_chunks::Split split = png_chunks::split_after_header(plain_png());
                    std::vector<unsigned char> head = split.head;
                    head.resize(head.size() + 4);
                    png_chunks::put32(head.data() + head.size() - 4, 0x7FFFFFF0u);
                    head.insert(head.end(), {'z', 'T', 'X', 't'});
                    write(p, head);
                    std::filesystem::resize_file(p, std::uintmax_t(2) << 30);
                },
                "je príliš veľký"},
        BadFile{"folder", [](const auto& p) { std::filesystem::create_directory(p); }, "sa nedá prečítať: "},
        BadFile{"missing", [](const auto&) {}, "sa nedá prečítať: "}),
    [](const testing::TestParamInfo<BadFile>& i) { return std::string(i.param.name); });
