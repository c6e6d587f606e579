// Saving the picture: the dialog that asks where and how, and the writing,
// which tests and the dialog share.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTreeView>
#include <stdexcept>
#include <string>
#include <vector>

#include "Unit1/form/language.h"
#include "Unit1/form/save_and_paste.h"
#include "system/quote.h"
#include "Unit1/qt/Unit1.h"

using namespace orvenit;

namespace {

// The format a filter of the dialog stands for; the first when none matches.
const form::SaveFormat& filter_format(const QString& filter) {
    for (const form::SaveFormat& f : form::save_formats)
        if (filter == QString::fromUtf8(f.filter)) return f;
    return form::save_formats[0];
}

// The extension follows the filter chosen last, however it was chosen (the
// dialog tells only of choices made in its list), so that the dialog asks
// before overwriting under the name that will be written.
class SaveDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

protected:
    void accept() override {
        setDefaultSuffix(QString::fromUtf8(filter_format(selectedNameFilter()).extension));
        QFileDialog::accept();
    }
};

}  // namespace

// Where the dialog opens: the folder used last, while it is there, else the
// user's pictures folder (XDG's PICTURES), else the home folder.
QString TForm1::save_folder() {
    const QString last = QFile::decodeName(
        QByteArray::fromStdString(magnification_setting_.remembered_value(form::save_folder_setting)));
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

void TForm1::save_picture() {
    SaveDialog dialog(this, QString::fromUtf8(form::text(form::Text::save_title)));
    // The desktop's own dialog where it offers one (the XDG portal, the
    // desktop's theme); Qt's own otherwise, in the form's font and as large
    // as the density makes the form, so that it is legible on every screen.
    dialog.setFont(font());
    dialog.resize(scale_(600), scale_(400));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's Slovak translation leaves these two in English.
    dialog.setLabelText(QFileDialog::Accept, QString::fromUtf8(form::text(form::Text::button_save)));
    dialog.setLabelText(QFileDialog::Reject, QString::fromUtf8(form::text(form::Text::button_cancel)));
    QStringList filters;
    for (const form::SaveFormat& f : form::save_formats) filters << QString::fromUtf8(f.filter);
    dialog.setNameFilters(filters);
    // The folder and the format of the last save.
    const form::SaveFormat* last = form::save_format_named(
        magnification_setting_.remembered_value(form::save_format_setting));
    const form::SaveFormat& first = last ? *last : form::save_formats[0];
    dialog.setDirectory(save_folder());
    dialog.selectNameFilter(QString::fromUtf8(first.filter));
    const std::string suggested = form::text(form::Text::suggested_file_name);
    dialog.selectFile(QString::fromUtf8(suggested.substr(0, suggested.rfind('.') + 1) + first.extension));
    // Slovak column titles are longer than Qt's English ones: the columns
    // beside the name take what their titles and entries need.
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;

    // A typed extension chooses the format whatever the filter: plants.svg
    // with "PNG ×1" chosen is an SVG.
    const std::string typed = QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
    // The filter is named so that no reference is taken through a temporary.
    const QString filter = dialog.selectedNameFilter();
    const form::SaveFormat& format = form::format_for_name(typed, filter_format(filter));
    const std::string path = form::with_extension(typed, format);
    const QString file = QFile::decodeName(QByteArray::fromStdString(path));
    // Qt's own dialog asked before replacing the name with its extension
    // (accept above); a desktop's dialog asked only of the name as typed.
    const bool own_dialog = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) != nullptr;
    if (!own_dialog && path != typed && QFileInfo::exists(file)) {
        const std::string name = QFile::encodeName(QFileInfo(file).fileName()).toStdString();
        QMessageBox ask(
            QMessageBox::Question, QString::fromUtf8(form::text(form::Text::save_title)),
            QString::fromStdString(form::filled(form::Text::replace_question, {{"file", platform::quoted_path(name)}})),
            QMessageBox::Yes | QMessageBox::No, this);
        ask.setTextFormat(Qt::PlainText);  // a name is shown, never rendered
        ask.setDefaultButton(QMessageBox::No);
        if (ask.exec() != QMessageBox::Yes) return;
    }
    save_picture(file, format.magnification);
    magnification_setting_.remember_value(form::save_folder_setting, form::folder_of(path));
    magnification_setting_.remember_value(form::save_format_setting, form::save_format_name(format));
}

void TForm1::save_picture(const QString& path, int magnification) {
    form::save_picture(*this, QFile::encodeName(path).toStdString(), magnification);
}
