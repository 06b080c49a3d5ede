/*
 * Runs the setup dialog in which the user browses to a folder, loads its tile bitmaps into archive
 * A or B and sees the ten START and END indices that go with them. Changing folder resets the view
 * and enables the load button that suits the folder. A load fills the image list and the index
 * table shared with the main window, then asks the host to switch to that archive. ArchiveKind
 * tells the later steps which archive they work on. Reading problems are gathered during the load
 * and shown together after it.
 */
#include "tile_library_setup/form2.h"

#include "board_editor/read_problems.h"
#include "platform/command_button.h"
#include "platform/common_dialog.h"
#include "platform/control_layout.h"
#include "platform/dir_list_box.h"
#include "platform/event_boundary.h"
#include "platform/file_error.h"
#include "platform/file_list.h"
#include "platform/file_list_box.h"
#include "platform/image_box.h"
#include "platform/image_list.h"
#include "platform/key_filter.h"
#include "platform/native_name.h"
#include "platform/program_paths.h"
#include "platform/twips.h"
#include "platform/vb_number.h"
#include "platform/window_teardown.h"
#include "tile_library_setup/index_files.h"
#include "tile_library_setup/tile_library_host.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>

namespace {

// A push button whose caption wraps onto several lines when it is wider than the button.
class WrappingButton : public CommandButton {
public:
    using CommandButton::CommandButton;

protected:
    // The style draws the button with an empty caption, and the caption is then painted over it
    // with word wrap, which the style's own button text does not offer.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        style()->drawControl(QStyle::CE_PushButton, &option, &p, this);
        const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        // The text is drawn outside the style, so the greyed colour of a disabled button has to be
        // chosen here.
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text());
    }
};

using control_layout::indexed;
using control_layout::place;
using control_layout::setTextColour;
using control_layout::vbFont;
using event_boundary::Handle;

QLabel* makeLabel(QWidget* parent, const QString& name, double l, double t, double w, double h,
                  const QString& caption = {}, bool border = false, bool centred = false)
{
    QLabel* label = control_layout::makeLabel(parent, name, l, t, w, h, caption, border, centred);
    // The captions of this window are long sentences in narrow boxes; without wrapping they would
    // be cut off at the label's edge.
    label->setWordWrap(true);
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& name, double l, double t, double w, double h,
                        const QString& caption)
{
    return place(new WrappingButton(caption, parent), name, l, t, w, h);
}

ImageBox* makeImage(QWidget* parent, const QString& name, double l, double t, double w, double h, bool border)
{
    auto* image = place(new ImageBox(parent, ImageBox::Fit::AutoSize), name, l, t, w, h);
    image->setBorder(border);
    return image;
}

QString joined(const QString& folder, const QString& name)
{
    return folder + u'/' + name;
}

// The archive letter of a folder: the last but one character of its path.
QChar archiveLetter(const QString& folder)
{
    // A path ending in "A1" gives A. A path of fewer than two characters gives a null character,
    // which matches neither archive.
    return folder.size() >= 2 ? folder[folder.size() - 2] : QChar();
}

// The hourglass over the windows while a load runs, back to normal however the load ends.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; a copy would
    // restore twice.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

// The host and the module are held by reference and must outlive the window.
Form2::Form2(TileLibraryHost& h, Module1& module, QWidget* parent) : QDialog(parent), host(h), m(module)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Pavimo Setup Immagini"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setGeometry(twips::rect(2445, 1395, 10605, 8670));
    // The controls sit at fixed positions and do not follow a resize, so the window keeps the size
    // just set.
    setFixedSize(size());

    BuildFolderBrowser();
    BuildIndexRows();
    BuildThumbnails();

    // This comes last because opening the start folder uses the folder and file boxes built above.
    Handle([this] { StartSetup(); });
}

Form2::~Form2()
{
    // Child controls are deleted by the base class, after this class's own members are gone. A
    // signal sent during that time would run a handler on a window that is already half destroyed.
    window_teardown::disconnectControls(this);
}

void Form2::BuildFolderBrowser()
{
    Dir1 = place(new DirListBox(this), QStringLiteral("Dir1"), 120, 120, 2415, 3465);
    Dir1->setToolTip(QStringLiteral("doppio click apre e seleziona"));
    connect(Dir1, &DirListBox::changed, this, [this] { Handle([this] { ChangeFolder(); }); });

    File1 = place(new FileListBox(this), QStringLiteral("File1"), 2640, 120, 2535, 3405);
    File1->setToolTip(QStringLiteral("Seleziona l'immagine da visualizzare"));
    connect(File1, &QListWidget::itemClicked, this, [this](QListWidgetItem* entry) {
        const int row = File1->row(entry);
        Handle([this, row] { PreviewFile(row); });
    });

    Frame1 = place(new QGroupBox(QStringLiteral("Carica Immagini in una ImageList "), this), QStringLiteral("Frame1"),
                   5280, 120, 5175, 3495);
    Image1 = makeImage(Frame1, QStringLiteral("Image1"), 240, 360, 735, 735, true);
    Command1 = makeButton(Frame1, QStringLiteral("Command1"), 1200, 360, 2775, 615,
                          QStringLiteral("Carica ImageList1  ARCHIVIO    SOLIDI - A"));
    // Both load buttons start disabled; ChangeFolder enables the one that matches the folder's
    // letter.
    Command1->setEnabled(false);
    connect(Command1, &QPushButton::clicked, this, [this] { Handle([this] { LoadFolderToArchiveA(); }); });

    Image2 = makeImage(Frame1, QStringLiteral("Image2"), 4200, 360, 735, 735, true);
    Image2->setToolTip(QStringLiteral("Immagini della ImageList (click per scorrere)"));
    connect(Image2, &ImageBox::clicked, this, [this] { Handle([this] { StepPreview(); }); });

    Label2 = makeLabel(Frame1, QStringLiteral("Label2"), 2160, 1080, 855, 375, {}, true, true);
    Label2->setFont(vbFont("MS Sans Serif", 12, true));
    setTextColour(Label2, vb_color::fromBgr(0x0000FF));
    Label2->setToolTip(QStringLiteral("totale immagini inserite "));

    Command3 = makeButton(Frame1, QStringLiteral("Command3"), 1200, 1560, 2535, 495,
                          QStringLiteral("Carica ImageList2    ARCHIVIO TRASPARENTI  B"));
    // Stays off until a folder of archive B with a loadable number of files is opened.
    Command3->setEnabled(false);
    connect(Command3, &QPushButton::clicked, this, [this] { Handle([this] { LoadFolderToArchiveB(); }); });

    Label1 = makeLabel(Frame1, QStringLiteral("Label1"), 360, 1680, 615, 255, {}, true, true);
    Label1->setToolTip(QStringLiteral("Codice immagine nel file (e' diverso dall'indice delle immagini)"));
    Label5 = makeLabel(Frame1, QStringLiteral("Label5"), 3840, 1680, 495, 255, {}, true, true);
    Label5->setFont(vbFont("MS Sans Serif", 8.25, true));
    Label10 = makeLabel(Frame1, QStringLiteral("Label10"), 4320, 1680, 255, 255, QStringLiteral("di"), true, true);
    Label4 = makeLabel(Frame1, QStringLiteral("Label4"), 4560, 1680, 495, 255, {}, true, true);
    Label4->setFont(vbFont("MS Sans Serif", 8.25, true));

    Label8 = makeLabel(Frame1, QStringLiteral("Label8"), 120, 2160, 4935, 735,
                       QStringLiteral("ATT: Se state caricando una lista gia' collaudata non c'e' bisogno di modificare "
                                      "gli indici, potete chiudere e passare direttamente alla tavola grafica. "),
                       true);
    Label8->setFont(vbFont("Arial", 8.25, true));
    setTextColour(Label8, QColor(192, 0, 0));

    Command5 = makeButton(Frame1, QStringLiteral("Command5"), 1200, 3000, 2535, 375,
                          QStringLiteral("Chiudi senza salvare indici"));
    connect(Command5, &QPushButton::clicked, this, [this] { Handle([this] { CloseSetup(); }); });

    Label3 = makeLabel(this, QStringLiteral("Label3"), 120, 3720, 10335, 255, QStringLiteral("Label3"), true);
    Label3->setToolTip(QStringLiteral("PathName"));
}

void Form2::BuildIndexRows()
{
    Frame3 = place(new QGroupBox(QStringLiteral("Selezione Indici della TipoList"), this), QStringLiteral("Frame3"),
                   120, 4080, 10335, 4455);
    Label13 = makeLabel(Frame3, QStringLiteral("Label13"), 120, 360, 6375, 255,
                        QStringLiteral("Fate scorrere la lista  immagini per visionare gli indici ed inserite i "
                                       "numeri negli spazi relativi . "));
    setTextColour(Label13, vb_color::fromBgr(0x0000FF));

    Label9 = makeLabel(Frame3, QStringLiteral("Label9"), 120, 2160, 6375, 1215,
                       QStringLiteral("L'indice della TIPOLIST e' il numero che identifica dove nella lista di "
                                      "immagini inizia una serie di immagini.  E' il numero che indica la prima "
                                      "COLLINA, o Il primo FIUME o il primo BOSCO RADO o il primo SIMBOLO. Tutti i "
                                      "codice devono essere assegnati in ordine crescente e l'ultimo codice non "
                                      "puo' essere maggiore del totale delle immagini inserite. Inserire nella "
                                      "colonna START l'indice di inizio TIPOLIST, La colonna END si aggiorna di "
                                      "conseguenza. Salvare i dati  inseriri."),
                       true);
    setTextColour(Label9, vb_color::system(21));

    for (int k = 0; k < 2; ++k)
        Label14[k] = makeLabel(Frame3, indexed("Label14", k), 120, 3480 + 480 * k, 6375, 375, {}, true);

    Label12 = makeLabel(Frame3, QStringLiteral("Label12"), 6720, 360, 2295, 255,
                        QStringLiteral("IndiceTipo: START   END"));
    Label12->setFont(vbFont("MS Sans Serif", 8.25, true));
    setTextColour(Label12, vb_color::system(13));

    for (int k = 0; k < 10; ++k) {
        // Rows are 360 twips apart: row 3 starts at 720 + 1080 = 1800.
        const double top = 720 + 360 * k;
        Label7[k] = makeLabel(Frame3, indexed("Label7", k), 6720, top, 975, 255,
                              QStringLiteral("Indice  %1").arg(k), true);

        Text1[k] = place(new QLineEdit(Frame3), indexed("Text1", k), 7680, top, 615, 285);
        // QLineEdit has no double-click signal, so the window watches the box's events;
        // eventFilter turns a double click into clearing the row.
        Text1[k]->installEventFilter(this);
        // textChanged also fires when code changes the text, so UpdateIndexRow runs for rows
        // emptied by ChangeFolder or filled by a load, not just for typing.
        connect(Text1[k], &QLineEdit::textChanged, this, [this, k] { Handle([this, k] { UpdateIndexRow(k); }); });
        KeyFilter::install(Text1[k], [this, k](int& keyAscii) { Handle([&] { FilterIndexKey(k, keyAscii); }); }, 3);

        Label11[k] = makeLabel(Frame3, indexed("Label11", k), 8400, top, 615, 255, {}, false, true);
        setTextColour(Label11[k], vb_color::system(13));
    }

    Command4 = makeButton(Frame3, QStringLiteral("Command4"), 9120, 3720, 1095, 615,
                          QStringLiteral("Salva Indici TipoList"));
    // Saving is possible after a load, which sets the paths of the index files.
    Command4->setEnabled(false);
    connect(Command4, &QPushButton::clicked, this, [this] { Handle([this] { SaveTipoListFiles(); }); });
}

void Form2::BuildThumbnails()
{
    const QString captions[2] = {QStringLiteral("<"), QStringLiteral(">")};
    for (int i = 0; i < 2; ++i) {
        Command2[i] = makeButton(Frame3, indexed("Command2", i), 2400 + 720 * i, 600, 615, 255, captions[i]);
        // The paging buttons stay hidden until an archive is loaded, and ChangeFolder hides them
        // again.
        Command2[i]->hide();
        connect(Command2[i], &QPushButton::clicked, this, [this, i] { Handle([this, i] { PageThumbnails(i); }); });
    }
    for (int k = 0; k < 6; ++k) {
        Image3[k] = makeImage(Frame3, indexed("Image3", k), 240 + 960 * k, 960, 855, 735, false);
        Label6[k] = makeLabel(Frame3, indexed("Label6", k), 360 + 960 * k, 1800, 495, 255, {}, false, true);
    }
}

bool Form2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int k = 0; k < 10; ++k) {
            if (watched == Text1[k]) {
                Handle([this, k] { ClearIndexRow(k); });
                break;
            }
        }
    }
    // The double click is passed on after the row is cleared, so the box still handles it in its
    // usual way.
    return QDialog::eventFilter(watched, event);
}

void Form2::keyPressEvent(QKeyEvent* event)
{
    // The window closes by its buttons and its title bar, not by Escape.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the key without calling the base class is what keeps the dialog open, since
        // QDialog rejects itself on Escape.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

ImageList& Form2::LoadedImageList()
{
    // The answer depends on ArchiveKind at the time of the call, so a load must set that field
    // before asking for the list.
    return host.ArchiveImageList(ArchiveKind);
}

void Form2::StartSetup()
{
    StartFolder = program_paths::join(host.ProgramFolderPath(), QStringLiteral("\\Bmp\\"));
    Dir1->setPath(StartFolder);
    // The path is taken back from Dir1 so that both boxes show the same folder.
    File1->setPath(Dir1->path());
    ArchiveKind = 0;
}

void Form2::ChangeFolder()
{
    // The file box has to move first: the archive letter, the number of entries and the path shown
    // below are all read from it.
    File1->setPath(Dir1->path());
    // ImageCount is not reset by a change of folder; it still tells how many images the last load
    // put in.
    Label2->setText(vb::Text(ImageCount));
    Command2[0]->hide();
    Command2[1]->hide();
    // The index file paths still belong to the folder loaded before, so saving stays off until
    // this one is loaded.
    Command4->setEnabled(false);
    Image1->clearPicture();
    Image2->clearPicture();
    for (QLabel* label : {Label1, Label3, Label5, Label4, Label14[0], Label14[1]})
        label->setText(QString());
    for (int k = 0; k < 6; ++k) {
        Image3[k]->clearPicture();
        Label6[k]->setText(QString());
    }
    // Both loops start at 1, so the first row keeps its START and END.
    for (int k = 1; k <= 9; ++k)
        Text1[k]->setText(QString());
    for (int k = 1; k <= 9; ++k)
        Label11[k]->setText(QString());

    const QChar letter = archiveLetter(File1->path());
    // This counts every entry of the file box, whatever its kind; the bitmaps are sorted out
    // during the load.
    const int entries = File1->listCount();
    // Counts are 16-bit: a larger folder cannot be loaded.
    const bool loadable = entries > 2 && entries <= 32767;
    // At most one load button ends up enabled. A folder whose path ends in "A1" with 40 entries
    // enables Command1; with 2 entries, or with another letter, both stay off.
    if (letter == u'A' && loadable) {
        Command1->setEnabled(true);
        Command3->setEnabled(false);
    } else {
        Command1->setEnabled(false);
        Command3->setEnabled(letter == u'B' && loadable);
    }
    Label3->setText(native_name::shown(File1->path()));

    // An empty list and disabled buttons alone would not say why nothing can be loaded here.
    const QString shown = shownPath(File1->path());
    // An unreadable folder is reported with its reason, ahead of the check for too many files. A
    // folder with too few entries, or with neither letter, just leaves the buttons off without a
    // message.
    if (const file_error::ReadResult listed = file_error::folderProblem(File1->path()); !listed.ok()) {
        host.Dialogs().messageBox(this,
                                       QStringLiteral("Impossibile leggere la cartella %1: %2.\n\nL'elenco dei file resta "
                                                      "vuoto e da questa cartella non si può caricare nessun archivio.")
                                           .arg(shown, file_error::reason(listed)),
                                       windowTitle(), CommonDialog::Icon::Warning);
    } else if ((letter == u'A' || letter == u'B') && entries > 32767) {
        host.Dialogs().messageBox(this,
                                       QStringLiteral("La cartella %1 contiene %2 file, ma un archivio si carica da una "
                                                      "cartella che ne contiene al massimo 32767: i pulsanti di "
                                                      "caricamento restano disattivati.\n\nSpostate le immagini "
                                                      "dell'archivio in una cartella con meno file.")
                                           .arg(shown)
                                           .arg(entries),
                                       windowTitle(), CommonDialog::Icon::Warning);
    }
}

void Form2::PreviewFile(int row)
{
    // The row comes from a click and is checked against the list as it stands now, so a stale or
    // negative row does nothing.
    if (row < 0 || row >= File1->listCount())
        return;
    // This is the place in the file list, counted from 1 over all files. If two files that are no
    // tile bitmaps come first, the third row shows 3 although its picture has index 1 in the
    // archive.
    Label1->setText(vb::Text(row + 1));
    Label2->setText(vb::Text(ImageCount));
    CurrentFile = joined(File1->path(), File1->list(row));
    Label3->setText(native_name::shown(CurrentFile));
    // A file that holds no readable picture leaves the earlier preview in place, while the labels
    // already name the new file.
    if (const picture_file::Loaded picture = picture_file::load(CurrentFile); picture.ok())
        Image1->setPicture(picture.image);
    CurrentFile.clear();
}

void Form2::LoadFolderToArchiveA()
{
    // The load has returned before the report opens, so the hourglass is gone by the time the
    // message box waits for the user.
    ReportLoadProblems(LoadFolderToArchive(0));
}

void Form2::LoadFolderToArchiveB()
{
    ReportLoadProblems(LoadFolderToArchive(1));
}

void Form2::ReportLoadProblems(const QStringList& problems)
{
    if (problems.isEmpty())
        return;
    host.Dialogs().messageBox(this,
                                   QStringLiteral("Alcuni dati non sono stati letti nel caricamento:\n\n") + problems.join(u'\n')
                                       + QStringLiteral("\n\nL'archivio è stato caricato con i valori che si sono potuti "
                                                        "leggere: al posto di un file senza immagine c'è una croce rossa, "
                                                        "e gli indici non letti valgono 0."),
                                   windowTitle(), CommonDialog::Icon::Warning);
}

QStringList Form2::LoadFolderToArchive(int16_t kind)
{
    host.HideTypeSubMenu();
    Label1->setText(QString());
    Label5->setText(QString());
    Label4->setText(QString());
    // Lives until the function returns, so the normal cursor comes back even if a step of the load
    // throws.
    const WaitCursor hourglass;

    const int entries = File1->listCount();
    // Set before LoadedImageList is called, which picks the list by this field.
    ArchiveKind = kind;
    ImageCount = 0;
    PreviewPos = 0;
    ImageList& list = LoadedImageList();

    QStringList tiles;
    QStringList tileNames;
    for (int i = 0; i < entries; ++i) {
        CurrentFile = joined(File1->path(), File1->list(i));
        Label3->setText(native_name::shown(CurrentFile));
        // Files of other kinds take no index, so the numbering of the images runs over the bitmaps
        // alone.
        if (!file_list::isTileBitmap(CurrentFile))
            continue;
        // The load buttons are enabled for at most 32767 entries, which keeps this 16-bit count in
        // range.
        ImageCount = vb::Add(ImageCount, 1);
        tiles << CurrentFile;
        // Both lists grow together, because a picture that fails to load is looked up in the names
        // by its position.
        tileNames << File1->list(i);
    }
    QStringList problems;
    read_problems::loadTiles(tiles, tileNames, list, File1->path(), problems);

    ThumbnailOffset = 0;
    Label2->setText(vb::Text(ImageCount));
    Command2[0]->show();
    Command2[1]->show();
    Command4->setEnabled(true);
    // A folder can hold enough files and yet no bitmap; there is then no first image, and the
    // previews are cleared instead.
    if (list.HasIndex(1)) {
        Image2->setPicture(list.Picture(1));
        Image1->setPicture(list.Picture(1));
    } else {
        Image2->clearPicture();
        Image1->clearPicture();
    }

    const index_files::Paths indexFiles = index_files::inFolder(File1->path(), kind);
    StartFilePath = indexFiles.start;
    EndFilePath = indexFiles.end;
    Label14[0]->setText(native_name::shown(StartFilePath));
    Label14[1]->setText(native_name::shown(EndFilePath));

    // This is the module's own table, not a copy, so the indices read here count for the main
    // window without being saved first.
    TipoList& tipo = kind == 0 ? m.TipoListA : m.TipoListB;
    // Reading fills the table, so it has to come before the boxes and labels below are written
    // from it.
    read_problems::noteIndexFiles(indexFiles, index_files::read(indexFiles, tipo), problems);
    for (int i = 1; i <= 10; ++i)
        Text1[i - 1]->setText(vb::Text(tipo[i][1]));
    // The END labels get a pass of their own, after the last START box has set off UpdateIndexRow,
    // so that handler cannot overwrite an END value shown here.
    for (int i = 1; i <= 10; ++i)
        Label11[i - 1]->setText(vb::Text(tipo[i][2]));

    // Runs once the images and the indices are both in place, since the type icons are made from
    // the two together.
    ApplyTypeIcons();
    return problems;
}

void Form2::ApplyTypeIcons()
{
    const bool archiveA = ArchiveKind == 0;
    // When the icons cannot be set, the main window keeps the archive it was showing, although the
    // list and the table have already been loaded.
    if (!host.SetTypeIcons(archiveA ? m.TipoListA : m.TipoListB, LoadedImageList()))
        return;
    host.SwitchArchiveOption(ArchiveKind);
    // From here on the strip and the board work with the archive just loaded.
    m.ActiveArchive = ArchiveKind;
}
