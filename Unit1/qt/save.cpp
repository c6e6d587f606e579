// Saving the picture: the dialog that asks where and how, and the writing,
// which tests and the dialog share.
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <stdexcept>
#include <string>
#include <vector>

#include "Unit1/qt/Unit1.h"
#include "platform/png_encoder.h"
#include "platform/quote.h"
#include "platform/safe_file.h"
#include "picture/svg.h"

using namespace orvenit;

namespace {

struct Format {
    const char* filter;
    int magnification;  // 0 for SVG
};

// The same PNG filter four times: the magnification is what the user picks.
constexpr Format formats[] = {
    {"PNG ×1 (*.png)", 1}, {"PNG ×2 (*.png)", 2}, {"PNG ×4 (*.png)", 4}, {"PNG ×8 (*.png)", 8}, {"SVG (*.svg)", 0},
};

QString extension(int magnification) { return magnification ? QStringLiteral("png") : QStringLiteral("svg"); }

int filter_magnification(const QString& filter) {
    for (const Format& f : formats)
        if (filter == QString::fromUtf8(f.filter)) return f.magnification;
    return 1;
}

// The extension follows the filter chosen last, however it was chosen (the
// dialog tells only of choices made in its list), so that the dialog asks
// before overwriting under the name that will be written.
class SaveDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

protected:
    void accept() override {
        setDefaultSuffix(extension(filter_magnification(selectedNameFilter())));
        QFileDialog::accept();
    }
};

}  // namespace

void TForm1::save_picture() {
    SaveDialog dialog(this, QString::fromUtf8("Uložiť obrázok"));
    // The same dialog on every desktop, and one a test can fill in.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's Slovak translation leaves these two in English.
    dialog.setLabelText(QFileDialog::Accept, QString::fromUtf8("&Uložiť"));
    dialog.setLabelText(QFileDialog::Reject, QString::fromUtf8("Zrušiť"));
    QStringList filters;
    for (const Format& f : formats) filters << QString::fromUtf8(f.filter);
    dialog.setNameFilters(filters);
    dialog.selectFile(QStringLiteral("rastliny.png"));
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

    const int z = filter_magnification(dialog.selectedNameFilter());
    QString path = dialog.selectedFiles().constFirst();
    if (!path.endsWith('.' + extension(z), Qt::CaseInsensitive)) path += '.' + extension(z);
    save_picture(path, z);
}

void TForm1::save_picture(const QString& path, int magnification) {
    std::vector<unsigned char> bytes;
    if (magnification) {
        bytes = platform::encode_png(bitmap(), magnification);
    } else {
        const std::string svg = recipe_svg(recipe());
        bytes.assign(svg.begin(), svg.end());
    }
    if (const platform::WriteError error = platform::write_file_safely(QFile::encodeName(path).toStdString(), bytes);
        !error.empty())
        throw std::runtime_error("Obrázok sa nedá uložiť do " + platform::quoted(path.toStdString()) + ": " + error);
}
