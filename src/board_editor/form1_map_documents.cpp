#include "board_editor/form1.h"

#include "board_editor/cell_file.h"
#include "platform/common_dialog.h"
#include "platform/image_list.h"
#include "platform/number_file.h"
#include "platform/picture_box.h"
#include "platform/program_paths.h"
#include "platform/safe_save.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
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
    if (const std::optional<QImage> picture = picture_file::load(*chosen))
        Picture1->setPicture(*picture);
    m.MapInfoPath = cell_file::pathFor(*chosen);
    LoadPaviInfo();
}

void Form1::SaveMapAs()
{
    Frame9->hide();
    const std::optional<QString> chosen = CommonDialog1.showSave(this, mapDialogSettings(ProgramFolder));
    if (!chosen)
        return;
    const QString error = safe_save::writeBitmap(*chosen, Picture1->surface().image());
    if (!error.isEmpty()) {
        tellWriteFailure(CommonDialog1, this, QStringLiteral("PAVIMO_pro"), QStringLiteral("l'immagine della mappa in"),
                         *chosen, error, QStringLiteral("Un file precedente con questo nome non è stato modificato."));
    }
    m.MapInfoPath = cell_file::pathFor(*chosen);
    SavePaviInfo();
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
    const number_file::ReadResult r = number_file::read(program_paths::resolve(m.MapInfoPath),
                                                        Module1::CellCount * Module1::CellAttributeCount);
    // Values after the first that the reader rejects, or after the file's end, keep what they held.
    for (int k = 0; k < r.values.size(); ++k)
        m.CellTable[k / Module1::CellAttributeCount + 1][k % Module1::CellAttributeCount + 1] = r.values[k];
}

void Form1::SavePaviInfo()
{
    QList<int16_t> values;
    values.reserve(Module1::CellCount * Module1::CellAttributeCount);
    for (int n = 1; n <= Module1::CellCount; ++n)
        for (int a = 1; a <= Module1::CellAttributeCount; ++a)
            values << m.CellTable[n][a];
    const QString path = program_paths::resolve(m.MapInfoPath);
    const QString error = number_file::write(path, values);
    if (!error.isEmpty()) {
        tellWriteFailure(CommonDialog1, this, QStringLiteral("PAVIMO_pro"), QStringLiteral("il file delle celle"), path,
                         error, QStringLiteral("Un file precedente con questo nome non è stato modificato."));
    }
}
