#include "board_editor/form1.h"

#include "board_editor/cell_file.h"
#include "board_editor/read_problems.h"
#include "platform/common_dialog.h"
#include "platform/file_error.h"
#include "platform/image_list.h"
#include "platform/number_file.h"
#include "platform/picture_box.h"
#include "platform/program_paths.h"
#include "platform/safe_save.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>

namespace {

// The printed board always has the size of the starting board picture.
constexpr double PrintWidthTwips = 13215;
constexpr double PrintHeightTwips = 7515;
constexpr double TwipsPerInch = 1440;


// The settings that the open and the save dialog share.
CommonDialog::FileSettings mapDialogSettings(const QString& programFolder)
{
    CommonDialog::FileSettings settings;
    settings.initialFolder = program_paths::join(programFolder, QStringLiteral("\\Archivio\\"));
    settings.fileName = QStringLiteral(".bmp");
    settings.filter = QStringLiteral("Image Files(*.bmp)|*.bmp|All Files(*.*)|*.*");
    settings.flags = CommonDialog::OverwritePrompt | CommonDialog::PathMustExist;
    return settings;
}

// Puts the map picture back as it was before the save (or removes it when there was none), after
// its cell file could not be written; returns what became of the two files, for the message.
QString undoPicture(const safe_save::Kept& prior, const file_error::WriteResult& cells, const QString& cellPath)
{
    const QString shown = shownPath(prior.path());
    const QString cellsIncomplete =
        file_error::incomplete(shownPath(cellPath), QStringLiteral("le celle della mappa che si voleva salvare"));
    const file_error::WriteResult back = safe_save::putBack(prior);
    if (back.ok()) {
        const QString undone =
            prior.existed()
                ? QStringLiteral("La mappa non è stata salvata: l'immagine %1 è stata riportata com'era prima").arg(shown)
                : QStringLiteral("La mappa non è stata salvata: l'immagine appena scritta in %1 è stata cancellata").arg(shown);
        return cells.oldIntact ? undone + QStringLiteral(", quindi nessun file è cambiato.") : undone + QStringLiteral(". ") + cellsIncomplete;
    }
    if (!prior.existed())
        return QStringLiteral("L'immagine della mappa è stata scritta in %1, ma il file delle celle no, e non è stato "
                              "possibile cancellare l'immagine.").arg(shown)
               + (cells.oldIntact ? QString() : u' ' + cellsIncomplete);
    const QString why = file_error::sentence(file_error::reason(back));
    if (back.oldIntact)
        return QStringLiteral("L'immagine della mappa è stata scritta in %1, ma il file delle celle no, e non è stato "
                              "possibile rimettere l'immagine che c'era prima:\n%2\n").arg(shown, why)
               + (cells.oldIntact ? QStringLiteral("Un file delle celle già presente con quel nome non è stato modificato e "
                                                   "non corrisponde alla nuova immagine.")
                                  : cellsIncomplete);
    return QStringLiteral("Il file delle celle non è stato scritto, e non è stato possibile rimettere l'immagine che c'era "
                          "prima in %1:\n%2\n").arg(shown, why)
           + file_error::incomplete(shown, QStringLiteral("l'immagine della mappa che si voleva salvare")) + u' '
           + (cells.oldIntact ? QStringLiteral("Un file delle celle già presente con quel nome non è stato modificato.")
                              : cellsIncomplete);
}

// What a cell file that could not be read whole lacks, after "Il file delle celle <path> ".
QString cellFileFault(const number_file::ReadResult& r)
{
    switch (r.status) {
    case number_file::Status::Missing:
        return read_problems::absent(r) ? QStringLiteral("manca.") : QStringLiteral("non si può leggere: %1.").arg(file_error::reason(r.file));
    case number_file::Status::Short:
        return QStringLiteral("è incompleto.");
    case number_file::Status::OutOfRange:
        return QStringLiteral("è incompleto: il valore n. %1 è fuori dall'intervallo -32768..32767.").arg(r.values.size() + 1);
    default:
        return QStringLiteral("non si è potuto leggere per intero.");
    }
}

}  // namespace

void Form1::NewMap()
{
    Picture1->clearPicture();
    Picture4->setPicture(QImage());

    m.ClearCellTable();
    m.ClearUsedCounts();
    ClearStrip();

    // The blank board becomes the undo store's picture, on the clipboard and in the copy kept beside
    // it; when the clipboard does not give it back, the blank board is still the board picture.
    const QImage blank = Picture1->surface().image();
    StoreUndoBoard(blank);
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QImage fromClipboard = clipboard ? clipboard->image() : QImage();
    Picture1->setPicture(fromClipboard.size() == blank.size() ? fromClipboard : blank);

    for (int k = 1; k <= 4; ++k)
        m.SubMenuStart[k] = 0;
    Label3->setText(QString());
    Label1->setText(QString());
    Label2->setText(QString());
    m.CurrentCell = 0;
    m.TextMode = 0;
    m.SelectedImage = 0;
    m.ActiveArchive = 0;
    Frame9->hide();

    Option1->setChecked(false);
    Option2->setChecked(true);
    Option3->setChecked(true);
    Option4->setChecked(false);

    m.TextBold = 0;
    LoadStock();
    ShowTypeIcons();
    ShowAvailableCounts();
    ShowUsedCounts();
    m.SelectedType = Module1::NoTileType;
    DrawHexOutlines();
    BordoFoglio();
}

void Form1::OpenMap()
{
    Frame9->hide();
    const std::optional<QString> chosen = CommonDialog1.showOpen(this, mapDialogSettings(ProgramFolder));
    if (!chosen)
        return;
    // A file that is no picture leaves the board as it was; its cell file is still read.
    if (const picture_file::Loaded picture = picture_file::load(*chosen); picture.ok())
        Picture1->setPicture(picture.image);
    m.MapInfoPath = cell_file::pathFor(*chosen);
    LoadPaviInfo();
}

void Form1::SaveMapAs()
{
    Frame9->hide();
    const std::optional<QString> chosen = CommonDialog1.showSave(this, mapDialogSettings(ProgramFolder));
    if (!chosen)
        return;
    // A map is saved whole or not at all: a picture without its cell file would reopen with other cells.
    safe_save::Kept prior;
    file_error::WriteResult written = safe_save::keep(*chosen, safe_save::pictureBound(), prior);
    if (written.ok())
        written = safe_save::writeBitmap(prior, Picture1->surface().image());
    if (!written.ok()) {
        const QString cellsShown = shownPath(program_paths::resolve(cell_file::pathFor(*chosen)));
        tellWriteFailure(CommonDialog1, this, QStringLiteral("PAVIMO_pro"), QStringLiteral("l'immagine della mappa in"),
                         *chosen, written,
                         written.oldIntact
                             ? QStringLiteral("La mappa non è stata salvata: non sono stati scritti né l'immagine né il file "
                                              "delle celle %1, e i file già presenti con questi nomi non sono stati modificati.")
                                   .arg(cellsShown)
                             : QStringLiteral("La mappa non è stata salvata: il file delle celle %1 non è stato scritto, e un "
                                              "file già presente con quel nome non è stato modificato. ").arg(cellsShown)
                                   + file_error::incomplete(shownPath(*chosen),
                                                            QStringLiteral("l'immagine della mappa che si voleva salvare")));
        return;
    }
    m.MapInfoPath = cell_file::pathFor(*chosen);
    const file_error::WriteResult cells = SavePaviInfo();
    if (!cells.ok()) {
        const QString path = program_paths::resolve(m.MapInfoPath);
        tellWriteFailure(CommonDialog1, this, QStringLiteral("PAVIMO_pro"), QStringLiteral("il file delle celle"), path,
                         cells, undoPicture(prior, cells, path));
    }
}

void Form1::PrintBoard()
{
    // The printer's origin is the top-left corner of its printable area, as on the desktop the editor
    // was designed for: a printer's hardware margins cut off nothing of the board.
    QPrinter printer(QPrinter::HighResolution);
    if (!CommonDialog1.showPrinter(this, printer, CommonDialog::HidePrintToFile | CommonDialog::NoPageNums | CommonDialog::NoSelection))
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const double dpi = printer.resolution();
    const QRectF target(0, 0, PrintWidthTwips * dpi / TwipsPerInch, PrintHeightTwips * dpi / TwipsPerInch);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Print jobs otherwise compress pictures lossily, and the board's pure colours would shift.
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.drawImage(target, Picture1->surface().image());
    painter.end();
}

void Form1::LoadPaviInfo()
{
    const QString path = program_paths::resolve(m.MapInfoPath);
    const int expected = Module1::CellCount * Module1::CellAttributeCount;
    const number_file::ReadResult r = number_file::read(path, expected);
    // Values after the first that the reader rejects, or after the file's end, keep what they held.
    for (int k = 0; k < r.values.size(); ++k)
        m.CellTable[k / Module1::CellAttributeCount + 1][k % Module1::CellAttributeCount + 1] = r.values[k];
    // Values that are no numbers read as 0, so a text of another encoding would open as a wrong map unnoticed.
    const QString notNumbers = r.notNumbers == 0 ? QString()
        : r.notNumbers == 1
        ? QStringLiteral("Uno dei valori letti non è un numero ed è stato letto come 0.")
        : QStringLiteral("%1 dei valori letti non sono numeri e sono stati letti come 0.").arg(r.notNumbers);
    if (r.status == number_file::Status::Complete) {
        if (!notNumbers.isEmpty())
            CommonDialog1.messageBox(this,
                                     QStringLiteral("Il file delle celle %1 contiene valori che non sono numeri.\n\n%2")
                                         .arg(shownPath(path), notNumbers),
                                     QStringLiteral("PAVIMO_pro"), CommonDialog::Icon::Warning);
        return;
    }
    // The cells not read still hold the previous map's values, which a later save would write under this name.
    QString kept;
    if (r.values.isEmpty())
        kept = QStringLiteral("Non è stato letto nessuno dei %1 valori delle celle: tutte conservano i valori della mappa precedente.")
                   .arg(expected);
    else if (r.values.size() == 1)
        kept = QStringLiteral("È stato letto solo il primo dei %1 valori delle celle; gli altri conservano i valori della mappa precedente.")
                   .arg(expected);
    else
        kept = QStringLiteral("Sono stati letti %1 dei %2 valori delle celle; gli altri conservano i valori della mappa precedente.")
                   .arg(r.values.size())
                   .arg(expected);
    if (!notNumbers.isEmpty())
        kept += QStringLiteral("\n\n") + notNumbers;
    CommonDialog1.messageBox(this, QStringLiteral("Il file delle celle %1 %2\n\n%3").arg(shownPath(path), cellFileFault(r), kept),
                             QStringLiteral("PAVIMO_pro"), CommonDialog::Icon::Warning);
}

file_error::WriteResult Form1::SavePaviInfo()
{
    QList<int16_t> values;
    values.reserve(Module1::CellCount * Module1::CellAttributeCount);
    for (int n = 1; n <= Module1::CellCount; ++n)
        for (int a = 1; a <= Module1::CellAttributeCount; ++a)
            values << m.CellTable[n][a];
    return number_file::write(program_paths::resolve(m.MapInfoPath), values);
}
