// Saving the picture: the dialog that asks where and how, and the writing,
// which tests and the dialog share.
#include <QFile>
#include <QFileDialog>
#include <stdexcept>
#include <string>
#include <vector>

#include "Unit1.h"
#include "png_encoder.h"
#include "quote.h"
#include "safe_file.h"
#include "svg_obrazu.h"

namespace {

struct Format {
    const char* filter;
    int zvacsenie;  // 0 for SVG
};

// The same PNG filter four times: the magnification is what the user picks.
constexpr Format formaty[] = {
    {"PNG ×1 (*.png)", 1}, {"PNG ×2 (*.png)", 2}, {"PNG ×4 (*.png)", 4}, {"PNG ×8 (*.png)", 8}, {"SVG (*.svg)", 0},
};

QString pripona(int zvacsenie) { return zvacsenie ? QStringLiteral("png") : QStringLiteral("svg"); }

int zvacsenie_filtra(const QString& filter) {
    for (const Format& f : formaty)
        if (filter == QString::fromUtf8(f.filter)) return f.zvacsenie;
    return 1;
}

// The extension follows the filter chosen last, however it was chosen (the
// dialog tells only of choices made in its list), so that the dialog asks
// before overwriting under the name that will be written.
class DialogUlozenia : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

protected:
    void accept() override {
        setDefaultSuffix(pripona(zvacsenie_filtra(selectedNameFilter())));
        QFileDialog::accept();
    }
};

}  // namespace

void TForm1::uloz_obraz() {
    DialogUlozenia dialog(this, QString::fromUtf8("Uložiť obrázok"));
    // The same dialog on every desktop, and one a test can fill in.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filtre;
    for (const Format& f : formaty) filtre << QString::fromUtf8(f.filter);
    dialog.setNameFilters(filtre);
    dialog.selectFile(QStringLiteral("rastliny.png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;

    const int z = zvacsenie_filtra(dialog.selectedNameFilter());
    QString cesta = dialog.selectedFiles().constFirst();
    if (!cesta.endsWith('.' + pripona(z), Qt::CaseInsensitive)) cesta += '.' + pripona(z);
    uloz_obraz(cesta, z);
}

void TForm1::uloz_obraz(const QString& cesta, int zvacsenie) {
    std::vector<unsigned char> bajty;
    if (zvacsenie) {
        bajty = platforma::encode_png(bitmapa(), zvacsenie);
    } else {
        const std::string svg = svg_receptu(recept());
        bajty.assign(svg.begin(), svg.end());
    }
    if (const platforma::WriteError chyba = platforma::write_file_safely(QFile::encodeName(cesta).toStdString(), bajty);
        !chyba.empty())
        throw std::runtime_error("Obrázok sa nedá uložiť do " + platforma::quoted(cesta.toStdString()) + ": " + chyba);
}
