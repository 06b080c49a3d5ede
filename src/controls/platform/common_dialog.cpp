#include "platform/common_dialog.h"

#include "platform/file_error.h"
#include "platform/native_name.h"
#include "platform/program_paths.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

QString shownPath(const QString& path)
{
    return QDir::toNativeSeparators(native_name::shown(QFileInfo(path).absoluteFilePath()));
}

void tellWriteFailure(CommonDialog& dialogs, QWidget* parent, const QString& title, const QString& what,
                      const QString& path, const QString& error, const QString& afterwards)
{
    dialogs.messageBox(parent,
                       QStringLiteral("Impossibile salvare %1 %2:\n%3\n\n%4")
                           .arg(what, shownPath(path), file_error::sentence(error), afterwards),
                       title, CommonDialog::Icon::Warning);
}

void tellWriteFailure(CommonDialog& dialogs, QWidget* parent, const QString& title, const QString& what,
                      const QString& path, const file_error::WriteResult& result, const QString& afterwards)
{
    tellWriteFailure(dialogs, parent, title, what, path, file_error::reason(result), afterwards);
}

QStringList QtCommonDialog::nameFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(u'|');
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            // "*.*" names every file, also one without a dot in its name.
            const QString p = pattern.trimmed();
            patterns << (p == u"*.*" ? QStringLiteral("*") : p);
        }
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        const QString joined = patterns.join(u' ');
        // A description that already ends with its patterns in brackets is shown as it stands.
        if (description.endsWith(u'(' + joined + u')'))
            result << description;
        else
            result << description + QStringLiteral(" (") + joined + u')';
    }
    return result;
}

std::optional<QString> QtCommonDialog::showFile(QWidget* parent, const FileSettings& settings, bool save)
{
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // An open dialog may still name a file that does not exist; a typed path needs an existing folder.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(settings.flags & OverwritePrompt));
    dialog.setDirectory(program_paths::resolve(settings.initialFolder));
    dialog.setNameFilters(nameFilters(settings.filter));
    dialog.selectFile(settings.fileName);
    while (dialog.exec() == QDialog::Accepted) {
        const QStringList files = dialog.selectedFiles();
        if (files.isEmpty())
            return std::nullopt;
        // The dialog reads a name that is not UTF-8 as another one; the folder's own listing finds it.
        const std::optional<QString> real = native_name::fromQt(files.first());
        if (!real) {
            messageBox(&dialog,
                       QStringLiteral("Il nome \"%1\" contiene caratteri che non si possono leggere, e più file o "
                                      "cartelle hanno un nome che si legge così: non si può sapere quale avete scelto.\n\n"
                                      "Rinominate il file o la cartella con caratteri validi.")
                           .arg(QDir::toNativeSeparators(files.first())),
                       dialog.windowTitle(), Icon::Warning);
            continue;
        }
        const QString& chosen = *real;
        const qsizetype slash = chosen.lastIndexOf(u'/');
        if ((settings.flags & PathMustExist) && !native_name::isFolder(slash <= 0 ? QStringLiteral("/") : chosen.left(slash))) {
            messageBox(&dialog, QStringLiteral("La cartella di \"%1\" non esiste.").arg(QDir::toNativeSeparators(native_name::shown(chosen))),
                       dialog.windowTitle(), Icon::Warning);
            continue;
        }
        return chosen;
    }
    return std::nullopt;
}

std::optional<QString> QtCommonDialog::showOpen(QWidget* parent, const FileSettings& settings)
{
    return showFile(parent, settings, false);
}

std::optional<QString> QtCommonDialog::showSave(QWidget* parent, const FileSettings& settings)
{
    return showFile(parent, settings, true);
}

namespace {

// Qt's printer dialog, without what the flags rule out even where Qt's own options do not take it
// away: with a print server, the range group offers the server's page range ("Pagine da", "Pages")
// whether or not the page range is an option.
class PrinterDialog : public QPrintDialog {
public:
    PrinterDialog(QPrinter* printer, QWidget* parent, int flags) : QPrintDialog(printer, parent), m_flags(flags) {}

    void setVisible(bool visible) override
    {
        // Qt settles which of its widgets show as the dialog shows; nothing is painted before the
        // event loop runs, so what is hidden here never shows.
        QPrintDialog::setVisible(visible);
        if (!visible)
            return;
        // Selection and current page are never offered, so without page numbers "all pages" is
        // the group's one choice left (the page set, odd or even pages, goes with it).
        if (m_flags & CommonDialog::NoPageNums)
            hideChild("gbPrintRange");
        // The output-file row goes with printing to a file, whatever the printer list holds.
        if (m_flags & CommonDialog::HidePrintToFile) {
            for (const char* name : {"lOutput", "filename", "fileBrowser"})
                hideChild(name);
        }
    }

private:
    void hideChild(const char* name)
    {
        if (QWidget* w = findChild<QWidget*>(QLatin1String(name)))
            w->hide();
    }

    int m_flags;
};

}  // namespace

bool QtCommonDialog::showPrinter(QWidget* parent, QPrinter& printer, int flags)
{
    PrinterDialog dialog(&printer, parent, flags);
    QAbstractPrintDialog::PrintDialogOptions options = dialog.options();
    if (flags & HidePrintToFile)
        options &= ~QAbstractPrintDialog::PrintToFile;
    if (flags & NoPageNums)
        options &= ~QAbstractPrintDialog::PrintPageRange;
    if (flags & NoSelection)
        options &= ~QAbstractPrintDialog::PrintSelection;
    options &= ~QAbstractPrintDialog::PrintCurrentPage;
    dialog.setOptions(options);
    return dialog.exec() == QDialog::Accepted;
}

QColor QtCommonDialog::showColor(QWidget* parent)
{
    QColorDialog dialog(m_colour, parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    if (dialog.exec() == QDialog::Accepted)
        m_colour = dialog.selectedColor();
    return m_colour;
}

void QtCommonDialog::messageBox(QWidget* parent, const QString& text, const QString& title, Icon icon)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    // Messages name files; a name is never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}
