// Opening a picture in the Qt window: "Otvoriť obrázok…" (Ctrl+O and the
// picture's menu) with the desktop's file dialog, and a file dropped onto the
// window. What a file gives is the form's (Unit1/form/open_picture.h).
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <optional>

#include "Unit1/form/language.h"
#include "Unit1/form/open_picture.h"
#include "Unit1/qt/Unit1.h"

namespace {

// The one local file a drag carries; none for text, several files or a
// remote address (nothing is fetched).
std::optional<QString> dropped_file(const QMimeData* content) {
    if (!content || !content->hasUrls()) return std::nullopt;
    const QList<QUrl> urls = content->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile()) return std::nullopt;
    return urls.constFirst().toLocalFile();
}

}  // namespace

void TForm1::accept_drops() { setAcceptDrops(true); }

void TForm1::open_picture() {
    QFileDialog dialog(this, QString::fromUtf8(form::text(form::Text::open_title)));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Qt's own dialog (where the desktop offers none) in the window's language throughout.
    dialog.setLabelText(QFileDialog::Accept, QString::fromUtf8(form::text(form::Text::button_open)));
    dialog.setLabelText(QFileDialog::Reject, QString::fromUtf8(form::text(form::Text::button_cancel)));
    QStringList filters;
    for (const form::OpenFilter& f : form::open_filters) filters << QString::fromUtf8(form::text(f.filter));
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    open_picture(dialog.selectedFiles().constFirst());
}

void TForm1::open_picture(const QString& path) {
    const form::OpenedPicture opened = form::picture_to_open(QFile::encodeName(path).toStdString());
    show_recipe(*opened.recipe);
    // A sheet of variations: the grid it shows, to pick from again.
    if (opened.variations) open_variations();
}

void TForm1::open_variations_when_shown() {
    // Queued: it runs once the event loop runs, the window shown by then.
    QTimer::singleShot(0, this, [this] { run_handler([this] { open_variations(); }); });
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (dropped_file(event->mimeData())) event->acceptProposedAction();
}

void TForm1::dragMoveEvent(QDragMoveEvent* event) {
    if (dropped_file(event->mimeData())) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const std::optional<QString> file = dropped_file(event->mimeData());
    if (!file) return;
    event->acceptProposedAction();
    // Opened once the drop is over: an error box must not hold the program
    // that dragged the file, which waits for the drop's end.
    QTimer::singleShot(0, this, [this, path = *file] { run_handler([this, path] { open_picture(path); }); });
}
