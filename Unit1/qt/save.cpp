// Saving the picture: the dialog that asks where and how, and the writing,
// which tests and the dialog share.
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <stdexcept>
#include <string>
#include <vector>

#include "Unit1/form/save_and_paste.h"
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

void TForm1::save_picture() {
    SaveDialog dialog(this, QString::fromUtf8(form::save_title));
    // The same dialog on every desktop, and one a test can fill in.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's Slovak translation leaves these two in English.
    dialog.setLabelText(QFileDialog::Accept, QString::fromUtf8("&Uložiť"));
    dialog.setLabelText(QFileDialog::Reject, QString::fromUtf8("Zrušiť"));
    QStringList filters;
    for (const form::SaveFormat& f : form::save_formats) filters << QString::fromUtf8(f.filter);
    dialog.setNameFilters(filters);
    dialog.selectFile(QString::fromUtf8(form::suggested_file_name));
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

    const form::SaveFormat& format = filter_format(dialog.selectedNameFilter());
    const std::string path = form::with_extension(QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString(),
                                                  format);
    save_picture(QFile::decodeName(QByteArray::fromStdString(path)), format.magnification);
}

void TForm1::save_picture(const QString& path, int magnification) {
    form::save_picture(*this, QFile::encodeName(path).toStdString(), magnification);
}
