/*
 * Lays out the main window, connects its controls to Form1's operations and sets the starting
 * values. The constructor runs the Build functions in an order that matters, since some panels are
 * children of controls made earlier and siblings stack in order of creation. Connected signals run
 * their operation through Handle, while eventFilter deals with shortcuts in text fields,
 * double-clicks and mouse moves over the bare window surface. StartUp then clears the tables in
 * Module1, fills the combos, runs the loads and draws the first view. ReportStartupProblems comes
 * after it and shows what m_startupProblems holds.
 */
#include "board_editor/form1.h"

#include "tile_art/design_pictures.h"
#include "platform/command_button.h"
#include "platform/common_dialog.h"
#include "platform/control_layout.h"
#include "platform/event_boundary.h"
#include "platform/file_list_box.h"
#include "platform/image_box.h"
#include "platform/key_filter.h"
#include "platform/picture_box.h"
#include "platform/program_paths.h"
#include "platform/twips.h"
#include "platform/vb_number.h"
#include "platform/window_teardown.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTime>
#include <QToolTip>

namespace {

using control_layout::indexed;
using control_layout::place;
using control_layout::setTextColour;
using control_layout::vbFont;
using event_boundary::Handle;

void setBackground(QWidget* w, const QColor& colour)
{
    // Works on a copy of the widget's palette, so the other colour roles keep their values.
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    // A child widget lets its parent show through by default; without this the new colour would
    // not be seen.
    w->setAutoFillBackground(true);
}

// Keeps a frame's tooltip to its own surface: a control on it that has none shows none, not the frame's.
class OwnToolTipOnly : public QObject {
public:
    using QObject::QObject;

    // The filter is a child of the frame it watches, so the frame deletes it.
    static void install(QWidget* frame) { frame->installEventFilter(new OwnToolTipOnly(frame)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        // Qt offers a tooltip event to the control under the mouse first and hands it on to the
        // parent only if that control has no text. An event that arrives here over a child is such
        // a case, with its position already in the frame's coordinates.
        if (!static_cast<QWidget*>(watched)->childAt(static_cast<QHelpEvent*>(event)->pos()))
            return false;
        // The frame's own text may still be up from a moment ago, and swallowing the event alone
        // would leave it there.
        QToolTip::hideText();
        return true;
    }
};

// Takes the same arguments as control_layout::makeLabel, but has the label draw its text in the
// palette's Text colour, where a QLabel would use WindowText.
QLabel* makeLabel(QWidget* parent, const QString& name, double l, double t, double w, double h,
                  const QString& caption = {}, bool border = false, bool centred = false)
{
    QLabel* label = control_layout::makeLabel(parent, name, l, t, w, h, caption, border, centred);
    label->setForegroundRole(QPalette::Text);
    return label;
}

QGroupBox* makeFrame(QWidget* parent, const QString& name, double l, double t, double w, double h,
                     const QString& caption = {})
{
    return place(new QGroupBox(caption, parent), name, l, t, w, h);
}

// An editable combo whose edit field completes nothing: every keystroke is the value, so a typed 1
// must not become 12. The combo is made editable by being handed its field, with a stand-in completer
// that the field then drops: made editable by itself, the combo would build its list's popup at once
// (it is built when first opened instead) and a completer over its list, only for it to be dropped.
QComboBox* makeCombo(QWidget* parent, const QString& name, double l, double t, double w, double h)
{
    auto* combo = place(new QComboBox(parent), name, l, t, w, h);
    auto* edit = new QLineEdit(combo);
    edit->setPalette(combo->palette());
    edit->setCompleter(new QCompleter(edit));
    combo->setLineEdit(edit);
    edit->setCompleter(nullptr);  // which deletes the stand-in, the field's own child
    // With the default policy, pressing Enter in the field would add the typed text to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

// Appends items without touching the edit text, as a list box's AddItem does.
void fillCombo(QComboBox* combo, const QStringList& items)
{
    const QString text = combo->currentText();
    // Without the block, the changes the field goes through below would run the combo's handlers
    // with values nobody chose.
    const bool blocked = combo->blockSignals(true);
    combo->addItems(items);
    // Adding items to an empty combo makes the first one current and copies it into the field.
    // Clearing the index empties the field again, and only then can the saved text be put back.
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
    // Restores the earlier state instead of a plain false, so a block set by the caller survives.
    combo->blockSignals(blocked);
}

QPushButton* makeButton(QWidget* parent, const QString& name, double l, double t, double w, double h,
                        const QString& caption)
{
    auto* b = place(new CommandButton(caption, parent), name, l, t, w, h);
    // The button can be reached with Tab, but a mouse click does not take the focus away from the
    // field being edited.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

}  // namespace

// client must exist before the Build functions, which parent their frames to it. BuildBoard has to
// come before BuildOptionsPanel, whose frame is a child of Picture1, and before ConnectPlacement.
// The combo loop needs BuildTextFrame for Combo3 and Combo4 and BuildOptionsPanel for the other
// four. The combos are still empty at the end; filling them is left to StartUp.
Form1::Form1(Module1& module, const QString& programFolder, CommonDialog& dialogs, QWidget* parent)
    : QMainWindow(parent), m(module), ProgramFolder(programFolder), CommonDialog1(dialogs)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("PAVIMO_pro"));
    setWindowIcon(QIcon(QPixmap::fromImage(design_pictures::windowIcon())));

    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    // Without tracking, Qt reports moves only while a button is held, and eventFilter would miss
    // the mouse passing over the bare surface.
    client->setMouseTracking(true);
    client->installEventFilter(this);
    setCentralWidget(client);

    ImageList3.Add(design_pictures::hexOutline());

    BuildMenuBar();
    BuildBoard();
    BuildArchivePanel();
    BuildSubMenu();
    BuildStrip();
    BuildLogos();
    BuildInspector();
    BuildTextFrame();
    BuildOptionsPanel();
    ConnectPlacement();
    for (QComboBox* combo : {Combo1, Combo2, Combo3, Combo4, Combo5, Combo6})
    {
        // Menu shortcuts win over the edit field's own, whether the combo or its field gets the key.
        combo->installEventFilter(this);
        combo->lineEdit()->installEventFilter(this);
    }

    // The size includes the menu bar's height, so this has to follow BuildMenuBar.
    resize(DesignSize());
}

Form1::~Form1()
{
    // The child widgets are deleted later, by the base class destructor, when Form1's own members
    // are already gone. The call therefore has to stand here, while the object is still whole.
    window_teardown::disconnectControls(this);
}

QSize Form1::DesignSize() const
{
    // The design measures the client area alone, so the menu bar's height is added. At 96 dpi,
    // where 15 twips make a pixel, 15240 by 10710 twips are 1016 by 714 pixels.
    return {twips::px(15240), twips::px(10710) + menuBar()->sizeHint().height()};
}

void Form1::BuildMenuBar()
{
    QMenuBar* bar = menuBar();
    // Makes one menu entry and stores it in the member passed as action. The members have to be
    // filled this way because the shortcut loop below and eventFilter use them later.
    auto entry = [this](QMenu* menu, QAction*& action, const char* name, const QString& caption,
                        const QKeySequence& shortcut, void (Form1::*op)()) {
        action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        if (!shortcut.isEmpty())
            action->setShortcut(shortcut);
        // op is copied into the handler, since the parameters of this lambda are gone by the time
        // the menu is used. A null op leaves the entry without effect.
        if (op)
            connect(action, &QAction::triggered, this, [this, op] { Handle([this, op] { (this->*op)(); }); });
    };
    auto separator = [](QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(QLatin1String(name)); };
    auto submenu = [](QMenu* parent, QMenu*& menu, const char* name, const QString& caption) {
        menu = parent->addMenu(caption);
        menu->setObjectName(QLatin1String(name));
        // A submenu stands in its parent as an action of its own, apart from the QMenu object, so
        // both get the name.
        menu->menuAction()->setObjectName(QLatin1String(name));
    };

    mnfile = bar->addMenu(QStringLiteral("    File                      "));
    mnfile->setObjectName(QStringLiteral("mnfile"));
    // With an empty caption and a null op this is a blank row that does nothing when chosen.
    entry(mnfile, nul2, "nul2", QString(), {}, nullptr);
    separator(mnfile, "nul1");
    entry(mnfile, MnFileNuovo, "MnFileNuovo", QStringLiteral("Nuovo          "), QKeySequence(Qt::CTRL | Qt::Key_N), &Form1::NewMap);
    separator(mnfile, "nulll");
    entry(mnfile, mnApri, "mnApri", QStringLiteral("Apri"), QKeySequence(Qt::CTRL | Qt::Key_A), &Form1::OpenMap);
    separator(mnfile, "null4");
    entry(mnfile, mnfilesalva, "mnfilesalva", QStringLiteral("Salva con nome...       "), QKeySequence(Qt::CTRL | Qt::Key_S), &Form1::SaveMapAs);
    separator(mnfile, "mnfilenull5");
    entry(mnfile, mnfileStampa, "mnfileStampa", QStringLiteral("Stampa...     "), QKeySequence(Qt::CTRL | Qt::Key_P), &Form1::PrintBoard);
    separator(mnfile, "mnfilenull21");
    // Text fields use the same keys for Copy, as they use Ctrl+A for Select All; eventFilter
    // settles both in favour of the menu.
    entry(mnfile, mnfilechiudi, "mnfilechiudi", QStringLiteral("Chiudi    "), QKeySequence(Qt::CTRL | Qt::Key_C), &Form1::ExitProgram);
    separator(mnfile, "nul667");

    Mnstrum = bar->addMenu(QStringLiteral("Strumenti               "));
    Mnstrum->setObjectName(QStringLiteral("Mnstrum"));
    separator(Mnstrum, "nullst1");
    submenu(Mnstrum, MnstrMarcatori, "MnstrMarcatori", QStringLiteral("Marcatori Celle e Testo"));
    entry(MnstrMarcatori, mnstrplotesavuoti, "mnstrplotesavuoti", QStringLiteral("Marca Bordo Esagoni"), QKeySequence(Qt::Key_F3), &Form1::MenuDrawHexOutlines);
    separator(MnstrMarcatori, "nu324");
    entry(MnstrMarcatori, MnStrumCelleVuote, "MnStrumCelleVuote", QStringLiteral("Marca Celle Vuote"), QKeySequence(Qt::Key_F4), &Form1::MarkEmptyCells);
    separator(MnstrMarcatori, "null34e");
    entry(MnstrMarcatori, MnStrumPulisciCelleVuote, "MnStrumPulisciCelleVuote", QStringLiteral("Pulisci Celle Vuote"), QKeySequence(Qt::SHIFT | Qt::Key_F4), &Form1::MenuClearEmptyCellMarks);
    separator(MnstrMarcatori, "strnul2");
    entry(MnstrMarcatori, MnstrNumeraCelleVuote, "MnstrNumeraCelleVuote", QStringLiteral("Numera Celle Vuote"), QKeySequence(Qt::Key_F5), &Form1::NumberEmptyCells);
    separator(MnstrMarcatori, "null456t");
    entry(MnstrMarcatori, mnstrBordo, "mnstrBordo", QStringLiteral("Disegna Bordo Tavolo"), QKeySequence(Qt::CTRL | Qt::Key_T), &Form1::MenuDrawTableBorder);
    separator(MnstrMarcatori, "nul4r5");
    submenu(MnstrMarcatori, strattivatestoGestione, "strattivatestoGestione", QStringLiteral("Marcatore Testo Grafico"));
    entry(strattivatestoGestione, strattivatesto, "strattivatesto", QStringLiteral("Attiva Testo"), QKeySequence(Qt::Key_F1), &Form1::MenuTextModeOn);
    separator(strattivatestoGestione, "nul345");
    entry(strattivatestoGestione, strDisattivaTesto, "strDisattivaTesto", QStringLiteral("Disattiva Testo"), QKeySequence(Qt::Key_F2), &Form1::MenuTextModeOff);
    separator(strattivatestoGestione, "nulll00");
    separator(MnstrMarcatori, "nul980");
    separator(Mnstrum, "null56");
    entry(Mnstrum, mnStrOpzioni, "mnStrOpzioni", QStringLiteral("Opzioni..."), {}, &Form1::ShowOptions);
    separator(Mnstrum, "null334");

    mnabout = bar->addMenu(QStringLiteral("Help                         "));
    mnabout->setObjectName(QStringLiteral("mnabout"));
    separator(mnabout, "mnaboutnul1");
    entry(mnabout, mnaboutinfo, "mnaboutinfo", QStringLiteral("?"), {}, &Form1::ShowHelpText);
    separator(mnabout, "nul88");
    entry(mnabout, mnhelpabout, "mnhelpabout", QStringLiteral("About"), {}, &Form1::ShowAbout);
    separator(mnabout, "nu88");

    Mnsetup = bar->addMenu(QStringLiteral("Setup    "));
    Mnsetup->setObjectName(QStringLiteral("Mnsetup"));
    separator(Mnsetup, "nu889");
    entry(Mnsetup, mnstuplistaimmagini, "mnstuplistaimmagini", QStringLiteral("Set up Lista Immagini"), {}, &Form1::ShowImageSetup);
    separator(Mnsetup, "nu767");

    // Separators show as stored, leading, trailing and repeated ones too.
    for (QMenu* menu : {mnfile, Mnstrum, MnstrMarcatori, strattivatestoGestione, mnabout, Mnsetup})
        menu->setSeparatorsCollapsible(false);

    // The shortcuts work wherever the focus is in the window, also while a text box has it.
    for (QAction* a : {MnFileNuovo, mnApri, mnfilesalva, mnfileStampa, mnfilechiudi, mnstrplotesavuoti,
                       MnStrumCelleVuote, MnStrumPulisciCelleVuote, MnstrNumeraCelleVuote, mnstrBordo,
                       strattivatesto, strDisattivaTesto})
        a->setShortcutContext(Qt::WindowShortcut);
}

void Form1::BuildBoard()
{
    // The numbers are left, top, width and height in twips, the unit DesignSize uses; 120 twips
    // are 8 pixels at 96 dpi. The frames on client and the controls inside them are given the same
    // way, each measured from its own parent.
    Picture1 = place(new PictureBox(client), QStringLiteral("Picture1"), 120, 120, 13245, 7545);
    Picture1->surface().fontName = QStringLiteral("MS Serif");
    Picture1->surface().fontSize = 8.25;
    Picture1->surface().fontBold = false;
    Picture1->surface().foreColor = vb_color::system(8);
    Picture1->surface().backColor = vb_color::system(5);
    Picture1->setAutoSize(true);
    Picture1->setPicture(design_pictures::startingBoard());
    connect(Picture1, &PictureBox::mouseMoved, this, [this](int b, int s, double x, double y) {
        // The inner lambda borrows the signal's arguments by reference, which holds only as long
        // as Handle runs it before returning.
        Handle([&] { TrackBoardMouse(b, s, x, y); });
    });

    // Controls inside the board: positions in board coordinates, measured from the drawing area.
    const int border = Picture1->frameWidth();
    // A child's position counts from the outer corner of the widget, frame included, so each
    // control moves right and down by the frame's width. A control designed at 120, 240 twips
    // lands at 8, 16 pixels at 96 dpi; a frame 2 pixels wide would make that 10, 18.
    auto inBoard = [border](QWidget* w) { w->move(w->pos() + QPoint(border, border)); };

    Frame11 = makeFrame(Picture1, QStringLiteral("Frame11"), 120, 240, 1575, 6735, QStringLiteral("Gestione Codici"));
    Frame11->hide();
    inBoard(Frame11);

    Picture4 = place(new PictureBox(Picture1), QStringLiteral("Picture4"), 5760, 6000, 765, 645);
    Picture4->setPicture(design_pictures::hexOutline());
    inBoard(Picture4);

    // Its border is switched on and off as the mouse moves.
    Label4 = makeLabel(Picture1, QStringLiteral("Label4"), 4680, 6120, 255, 375, QString(), true, true);
    Label4->setFont(vbFont("MS Sans Serif", 9.75, true));
    setBackground(Label4, vb_color::fromBgr(0x808080));
    setTextColour(Label4, vb_color::system(4));
    // A click on the text preview is the preview's own: the board sees none.
    Label4->setAttribute(Qt::WA_NoMousePropagation);
    inBoard(Label4);

    Command12 = makeButton(Picture1, QStringLiteral("Command12"), 120, 7200, 855, 255, QStringLiteral("Undo"));
    Command12->hide();
    inBoard(Command12);

    File1 = place(new FileListBox(Picture1), QStringLiteral("File1"), 480, 3720, 2175, 3015);
    File1->hide();
    inBoard(File1);
}

void Form1::BuildLogos()
{
    Frame3 = makeFrame(client, QStringLiteral("Frame3"), 12120, 7680, 1335, 1335);
    // The window icon again, in a box 480 twips square, which is 32 pixels at 96 dpi.
    Image3 = place(new ImageBox(Frame3, ImageBox::Fit::Stretch), QStringLiteral("Image3"), 360, 240, 480, 480);
    Image3->setPicture(design_pictures::windowIcon());
    Label11 = makeLabel(Frame3, QStringLiteral("Label11"), 120, 840, 1215, 255, QStringLiteral(" PAVIMO "));
    Label11->setFont(vbFont("MS Serif", 9.75, true));
    setTextColour(Label11, QColor(255, 0, 0));

    Image2 = place(new ImageBox(client, ImageBox::Fit::Stretch), QStringLiteral("Image2"), 12360, 9120, 1290, 1335);
    Image2->setPicture(design_pictures::logoPicture());
    connect(Image2, &ImageBox::clicked, this, [this] { Handle([this] { IgnoreLogoClick(); }); });

    Picture2 = place(new PictureBox(client), QStringLiteral("Picture2"), 14040, 9360, 735, 735);
    Picture2->setPicture(design_pictures::smallLogo());

    Label8 = makeLabel(client, QStringLiteral("Label8"), 13920, 10200, 1215, 255, QStringLiteral("rel: 1.0.1 2008"), false, true);
}

void Form1::BuildArchivePanel()
{
    Frame4 = makeFrame(client, QStringLiteral("Frame4"), 13440, 0, 1815, 9015);
    Frame4->setToolTip(QStringLiteral("Menu Archivio "));
    OwnToolTipOnly::install(Frame4);

    const QColor titleBar = vb_color::system(2);
    Label15 = makeLabel(Frame4, QStringLiteral("Label15"), 120, 600, 735, 495, QStringLiteral("Dispo: Usate:"), true);
    Label15->setFont(vbFont("MS Sans Serif", 9.75, true));
    // Wrapping puts the two captions on a line each, beside Label16[0] at 600 and Label16[1] at
    // 840.
    Label15->setWordWrap(true);
    setTextColour(Label15, titleBar);
    for (int i = 0; i < 2; ++i) {
        Label16[i] = makeLabel(Frame4, indexed("Label16", i), 960, 600 + 240 * i, 495, 255, QString(), true, true);
        Label16[i]->setFont(vbFont("MS Sans Serif", 8.25, true));
        setTextColour(Label16[i], titleBar);
    }
    // One row for each tile type 0..9, 720 twips apart. The last row starts at 1320 + 720 * 9 =
    // 7800 and its picture ends at 8415, which leaves room for the radio buttons at 8640; an
    // eleventh row would run over them.
    for (int t = 0; t < 10; ++t) {
        Image4[t] = place(new ImageBox(Frame4, t == 0 ? ImageBox::Fit::Stretch : ImageBox::Fit::AutoSize),
                          indexed("Image4", t), 120, 1320 + 720 * t, 735, 615);
        // design_pictures lists type icons 0 to 7 only, so the boxes of types 8 and 9 get no
        // picture here.
        if (t < 8)
            Image4[t]->setPicture(design_pictures::typeIcon(t));
        // t is captured by value, so each box keeps its own type number after the loop has moved
        // on. A click picks the type, while merely moving over the picture calls ShowTypeSubMenu.
        connect(Image4[t], &ImageBox::clicked, this, [this, t] { Handle([this, t] { PickTileType(t); }); });
        connect(Image4[t], &ImageBox::mouseMoved, this, [this, t] { Handle([this, t] { ShowTypeSubMenu(t); }); });

        Label17[t] = makeLabel(Frame4, indexed("Label17", t), 960, 1320 + 720 * t, 495, 255, QString(), true, true);
        Label17[t]->setToolTip(QStringLiteral("Disponibili "));
        Label18[t] = makeLabel(Frame4, indexed("Label18", t), 960, 1560 + 720 * t, 495, 255, QString(), true, true);
        if (t != 4)
            Label18[t]->setToolTip(QStringLiteral("Usati "));
    }

    Option3 = place(new QRadioButton(QStringLiteral("<A>"), Frame4), QStringLiteral("Option3"), 120, 8640, 855, 255);
    Option3->setToolTip(QStringLiteral("Seleziona lista immagini  SOLIDE"));
    Option3->setFont(vbFont("MS Sans Serif", 8.25, true));
    // Checked before the signals are connected, so building the panel does not run SelectArchiveA.
    Option3->setChecked(true);
    Option4 = place(new QRadioButton(QStringLiteral("<B>"), Frame4), QStringLiteral("Option4"), 960, 8640, 735, 255);
    Option4->setToolTip(QStringLiteral("Seleziona lista immagini  TRASPARENTI"));
    Option4->setFont(vbFont("MS Sans Serif", 8.25, true));
    // Switching from one archive to the other toggles both buttons, one off and one on. Only the
    // button that goes on acts, so one switch runs one selection.
    connect(Option3, &QRadioButton::toggled, this, [this](bool on) { if (on) Handle([this] { SelectArchiveA(); }); });
    connect(Option4, &QRadioButton::toggled, this, [this](bool on) { if (on) Handle([this] { SelectArchiveB(); }); });
}

void Form1::BuildSubMenu()
{
    // The right edge, 12480 + 975 = 13455, reaches 15 twips into the archive panel at 13440, so no
    // bare surface lies between the two. The frame also covers part of the board; it stays on top
    // because it is created after Picture1 and siblings stack in that order.
    Frame9 = makeFrame(client, QStringLiteral("Frame9"), 12480, 4200, 975, 2775);
    Frame9->setToolTip(QStringLiteral("Sub-Menu Archivio "));
    OwnToolTipOnly::install(Frame9);
    setBackground(Frame9, vb_color::system(22));
    // The boxes are 615 high but 600 apart, so neighbours share one pixel at 96 dpi. The last one
    // ends at 240 + 1800 + 615 = 2655, inside the frame's 2775.
    for (int k = 0; k < 4; ++k) {
        Image1[k] = place(new ImageBox(Frame9, ImageBox::Fit::Stretch), indexed("Image1", k), 120, 240 + 600 * k, 735, 615);
        connect(Image1[k], &ImageBox::clicked, this, [this, k] { Handle([this, k] { PickSubMenuEntry(k); }); });
    }
    Frame9->hide();
}

void Form1::BuildStrip()
{
    Frame2 = makeFrame(client, QStringLiteral("Frame2"), 120, 7680, 12015, 1335);
    Frame2->setToolTip(QStringLiteral("Esagoni in vista"));
    OwnToolTipOnly::install(Frame2);
    // Twelve places 840 twips apart between the two columns of buttons. The last starts at 960 +
    // 840 * 11 = 10200 and ends at 10815, short of the right-hand buttons at 11160. k counts from
    // 0 here and in the operations it is passed to.
    for (int k = 0; k < 12; ++k) {
        Image5[k] = place(new ImageBox(Frame2, ImageBox::Fit::AutoSize), indexed("Image5", k), 960 + 840 * k, 360, 615, 615);
        connect(Image5[k], &ImageBox::clicked, this, [this, k] { Handle([this, k] { PickStripTile(k); }); });
        connect(Image5[k], &ImageBox::doubleClicked, this, [this, k] { Handle([this, k] { FillEmptyCells(k); }); });
        Label10[k] = makeLabel(Frame2, indexed("Label10", k), 1080 + 840 * k, 1080, 495, 255, QString(), false, true);
        Label10[k]->setFont(vbFont("MS Sans Serif", 8.25, true));
        setTextColour(Label10[k], vb_color::system(1));
    }
    // b refers to the Form1 member that receives the new button; op is copied into the handler,
    // which outlives this call.
    auto button = [this](QPushButton*& b, const char* name, double l, double t, const char* caption, void (Form1::*op)()) {
        b = makeButton(Frame2, QLatin1String(name), l, t, 615, 255, QLatin1String(caption));
        b->setFont(vbFont("MS Sans Serif", 9.75, true));
        connect(b, &QPushButton::clicked, this, [this, op] { Handle([this, op] { (this->*op)(); }); });
    };
    button(Command7, "Command7", 120, 240, ">", &Form1::StripForwardSmall);
    button(Command8, "Command8", 120, 480, ">>", &Form1::StripForwardBig);
    button(Command3, "Command3", 120, 720, "<<", &Form1::StripBackBig);
    button(Command1, "Command1", 120, 960, "<", &Form1::StripBackSmall);
    // The right-hand column repeats the four operations of the left-hand one in the same order, so
    // a change to one column's connections usually belongs in the other too.
    button(Command2, "Command2", 11160, 240, ">", &Form1::StripForwardSmall);
    button(Command4, "Command4", 11160, 480, ">>", &Form1::StripForwardBig);
    button(Command10, "Command10", 11160, 720, "<<", &Form1::StripBackBig);
    button(Command9, "Command9", 11160, 960, "<", &Form1::StripBackSmall);
}

void Form1::BuildInspector()
{
    Frame1 = makeFrame(client, QStringLiteral("Frame1"), 120, 9120, 6495, 1215);
    const QColor grey = vb_color::fromBgr(0x808080);
    Label5 = makeLabel(Frame1, QStringLiteral("Label5"), 120, 120, 1095, 255, QStringLiteral("Num Cella:"), true);
    Label5->setFont(vbFont("MS Sans Serif", 8.25, true));
    setTextColour(Label5, grey);
    Label3 = makeLabel(Frame1, QStringLiteral("Label3"), 1200, 120, 615, 255, QString(), true, true);
    Label3->setFont(vbFont("MS Sans Serif", 9.75, true));
    setTextColour(Label3, vb_color::fromBgr(0xFF));
    Label1 = makeLabel(Frame1, QStringLiteral("Label1"), 120, 360, 855, 375, QString(), true, true);
    Label1->setFont(vbFont("MS Sans Serif", 9.75, true));
    Label1->setToolTip(QStringLiteral("Coo - X"));
    setTextColour(Label1, grey);
    Label2 = makeLabel(Frame1, QStringLiteral("Label2"), 960, 360, 855, 375, QString(), true, true);
    Label2->setFont(vbFont("MS Sans Serif", 9.75, true));
    Label2->setToolTip(QStringLiteral("Coo - Y"));
    setTextColour(Label2, grey);
    Picture3 = place(new PictureBox(Frame1), QStringLiteral("Picture3"), 1800, 120, 735, 615);
    Picture3->setToolTip(QStringLiteral("Ultima Immagine inserita "));
    Picture3->setPicture(design_pictures::inspectorIcon());
    Picture5 = place(new PictureBox(Frame1), QStringLiteral("Picture5"), 2640, 120, 1215, 975);

    struct Row {
        const char* caption;
        double captionLeft, captionTop, valueLeft, valueTop;
    };
    // The first row goes at the left, below the coordinates; the other four form a column at 3960.
    // They are 240 twips apart and 255 high, so their borders overlap by one pixel at 96 dpi.
    const Row rows[5] = {
        {" vuote\\piene", 120, 840, 1320, 840},
        {"Tipo Esagono", 3960, 120, 5160, 120},
        {"Stato Esagono", 3960, 360, 5160, 360},
        {"Indice Tipo", 3960, 600, 5160, 600},
        {"Indice Archivio", 3960, 840, 5160, 840},
    };
    // Caption and value share the index r: Label7[1] reads "Tipo Esagono" and Label6[1] shows its
    // value. Changing the order of the table therefore changes which Label6 belongs to which
    // caption.
    for (int r = 0; r < 5; ++r) {
        Label7[r] = makeLabel(Frame1, indexed("Label7", r), rows[r].captionLeft, rows[r].captionTop, 1215, 255,
                              QLatin1String(rows[r].caption), true);
        Label6[r] = makeLabel(Frame1, indexed("Label6", r), rows[r].valueLeft, rows[r].valueTop, 1215, 255, QString(), true, true);
        Label6[r]->setFont(vbFont("MS Sans Serif", 8.25, true));
    }
    // The inspector's labels change at every mouse move: painting their own background spares the frame.
    for (QLabel* label : Frame1->findChildren<QLabel*>())
        label->setAutoFillBackground(true);
}

void Form1::BuildTextFrame()
{
    Frame8 = makeFrame(client, QStringLiteral("Frame8"), 6720, 9120, 5055, 1215, QStringLiteral("Inserisci Testo"));
    Text2 = place(new QLineEdit(Frame8), QStringLiteral("Text2"), 120, 240, 3975, 375);
    Text2->setFont(vbFont("MS Serif", 9.75, false));
    Text2->setToolTip(QStringLiteral("Massimo 24 Caratteri"));
    // Matches the starting mode, since Option2 is the button checked below. eventFilter asks for
    // this state before it lets a double-click empty the field.
    Text2->setEnabled(false);
    // No handler is given, so the filter serves only to limit what the user types; text set by
    // code is not limited.
    KeyFilter::install(Text2, nullptr, 30);
    Text2->installEventFilter(this);  // double-click empties the marker text; menu shortcuts

    Combo3 = makeCombo(Frame8, QStringLiteral("Combo3"), 4200, 240, 735, 315);
    Combo3->setToolTip(QStringLiteral("Dimensione carattere Txt"));
    Combo4 = makeCombo(Frame8, QStringLiteral("Combo4"), 4200, 600, 735, 315);
    Combo4->setToolTip(QStringLiteral("Bold  1=si"));
    // editTextChanged covers typing and any choice that changes the text. activated adds the case
    // in which the user picks the entry already shown. Picking a different entry sends both, so
    // SetTextFontSize must give the same result when run twice; the same goes for SetTextBold.
    connect(Combo3, &QComboBox::editTextChanged, this, [this] { Handle([this] { SetTextFontSize(); }); });
    connect(Combo3, &QComboBox::activated, this, [this] { Handle([this] { SetTextFontSize(); }); });
    connect(Combo4, &QComboBox::editTextChanged, this, [this] { Handle([this] { SetTextBold(); }); });
    connect(Combo4, &QComboBox::activated, this, [this] { Handle([this] { SetTextBold(); }); });

    Option1 = place(new QRadioButton(QStringLiteral("Attiva Testo"), Frame8), QStringLiteral("Option1"), 120, 720, 1335, 315);
    Option1->setToolTip(QStringLiteral("Attiva inserimento testo "));
    Option2 = place(new QRadioButton(QStringLiteral("Attiva Grafica"), Frame8), QStringLiteral("Option2"), 1440, 720, 1335, 255);
    Option2->setToolTip(QStringLiteral("Attiva inserimento Immagini"));
    // Set before the connections below, so EnableTileMode does not run while the window is being
    // built.
    Option2->setChecked(true);
    // As with the archive buttons, the one that goes off is ignored. The pair has Frame8 as its
    // parent, and radio buttons exclude each other only within one parent, so the archive choice
    // is unaffected.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) { if (on) Handle([this] { EnableTextMode(); }); });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) { if (on) Handle([this] { EnableTileMode(); }); });

    Command11 = makeButton(Frame8, QStringLiteral("Command11"), 2880, 720, 1215, 375, QStringLiteral("Colore testo"));
    Command11->setFont(vbFont("MS Sans Serif", 8.25, true));
    connect(Command11, &QPushButton::clicked, this, [this] { Handle([this] { ChooseTextColour(); }); });
}

void Form1::BuildOptionsPanel()
{
    // The panel is a child of the board, not of client, so it lies over the board's drawing and
    // moves with it.
    Frame5 = makeFrame(Picture1, QStringLiteral("Frame5"), 1560, 2280, 9975, 2895, QStringLiteral("Opzioni  "));
    // The same shift by the frame's width that BuildBoard gives to the controls on the board.
    Frame5->move(Frame5->pos() + QPoint(Picture1->frameWidth(), Picture1->frameWidth()));
    setBackground(Frame5, vb_color::system(10));

    Frame7 = makeFrame(Frame5, QStringLiteral("Frame7"), 120, 360, 5055, 2295, QStringLiteral("Esagoni Disponibili"));
    setBackground(Frame7, vb_color::system(11));
    // Ten stock boxes in two columns of five, filled downwards. For k = 7 the row is 360 + 360 * 2
    // = 1080 and the column is the right one; k = 2 stands at the same height on the left.
    for (int k = 0; k < 10; ++k) {
        const double row = 360 + 360 * (k % 5);
        const bool right = k >= 5;
        Label21[k] = makeLabel(Frame7, indexed("Label21", k), right ? 2640 : 120, row, 1335, 255,
                               QStringLiteral("TIPO IMAGE %1").arg(k), true);
        Label21[k]->setFont(vbFont("MS Sans Serif", 8.25, true));
        Text1[k] = place(new QLineEdit(Frame7), indexed("Text1", k), right ? 4200 : 1560, row, 615, 285);
        Text1[k]->setAlignment(Qt::AlignCenter);
        Text1[k]->setFont(vbFont("MS Sans Serif", 8.25, true));
        Text1[k]->setToolTip(QStringLiteral("Modifica il valore (DEFINITIVO)"));
        // key is passed on by reference, so FilterStockKey can drop a character by setting it to
        // 0. At four typed characters the largest whole number is 9999, which is well inside the
        // 16-bit range.
        KeyFilter::install(Text1[k], [this, k](int& key) { Handle([&] { FilterStockKey(k, key); }); }, 4);
        Text1[k]->installEventFilter(this);  // double-click empties the box; menu shortcuts
    }

    Frame10 = makeFrame(Frame5, QStringLiteral("Frame10"), 5280, 360, 3855, 855, QStringLiteral("Increm. sub Menu Archivio"));
    setBackground(Frame10, vb_color::system(10));
    Label9 = makeLabel(Frame10, QStringLiteral("Label9"), 120, 360, 1575, 255, QStringLiteral("Valore Default 6"));
    Label9->setFont(vbFont("MS Sans Serif", 8.25, true));
    Combo5 = makeCombo(Frame10, QStringLiteral("Combo5"), 1920, 360, 735, 315);
    Combo5->setToolTip(QStringLiteral("Lista A"));
    Combo6 = makeCombo(Frame10, QStringLiteral("Combo6"), 2880, 360, 735, 315);
    Combo6->setToolTip(QStringLiteral("Lista B"));

    Frame6 = makeFrame(Frame5, QStringLiteral("Frame6"), 5280, 1320, 2895, 1335, QStringLiteral("Scorrimento Immagini"));
    setBackground(Frame6, vb_color::system(11));
    Label19 = makeLabel(Frame6, QStringLiteral("Label19"), 120, 360, 1095, 375, QStringLiteral("Minimo"));
    Label19->setFont(vbFont("MS Sans Serif", 9.75, true));
    Combo1 = makeCombo(Frame6, QStringLiteral("Combo1"), 1440, 360, 735, 315);
    Label20 = makeLabel(Frame6, QStringLiteral("Label20"), 120, 840, 975, 375, QStringLiteral("Massimo"));
    Label20->setFont(vbFont("MS Sans Serif", 9.75, true));
    Combo2 = makeCombo(Frame6, QStringLiteral("Combo2"), 1440, 840, 735, 315);

    // Connects both signals for the reason given at Combo3, so a step operation can run twice for
    // one choice. op is copied, because the parameter is gone once stepCombo returns.
    auto stepCombo = [this](QComboBox* combo, void (Form1::*op)()) {
        connect(combo, &QComboBox::editTextChanged, this, [this, op] { Handle([this, op] { (this->*op)(); }); });
        connect(combo, &QComboBox::activated, this, [this, op] { Handle([this, op] { (this->*op)(); }); });
    };
    stepCombo(Combo1, &Form1::SetSmallStep);
    stepCombo(Combo2, &Form1::SetBigStep);
    stepCombo(Combo5, &Form1::SetSubMenuStepA);
    stepCombo(Combo6, &Form1::SetSubMenuStepB);

    Command6 = makeButton(Frame5, QStringLiteral("Command6"), 8880, 1800, 975, 375, QStringLiteral("Annulla"));
    Command5 = makeButton(Frame5, QStringLiteral("Command5"), 8880, 2280, 975, 375, QStringLiteral("OK(save)"));
    connect(Command6, &QPushButton::clicked, this, [this] { Handle([this] { CancelOptions(); }); });
    connect(Command5, &QPushButton::clicked, this, [this] { Handle([this] { ConfirmOptions(); }); });
    // The panel covers part of the board: a click on its frames or labels is the panel's, not the board's.
    Frame5->setAttribute(Qt::WA_NoMousePropagation);
    // Hiding the frame hides everything placed in it, so the controls inside need no calls of
    // their own.
    Frame5->hide();
}

// Needs the three controls that BuildBoard makes; connecting a null sender only prints a warning
// and leaves the click without effect.
void Form1::ConnectPlacement()
{
    // Picture4 lies on the board as a child and covers a part of it, so a click there has an
    // operation of its own beside PlaceOnBoard.
    connect(Picture4, &PictureBox::clicked, this, [this] { Handle([this] { PlaceOnPreview(); }); });
    connect(Picture1, &PictureBox::clicked, this, [this] { Handle([this] { PlaceOnBoard(); }); });
    connect(Command12, &QPushButton::clicked, this, [this] { Handle([this] { UndoLastClick(); }); });
}

// One filter serves the client area, the marker field, the ten stock boxes and the six combos with
// their edit fields. Each branch therefore checks both the event's type and the object it came
// from. Returning true keeps the event from that object; the rest goes to the base class.
bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    // The menu's shortcut keys win over a text box's own: Ctrl+C ends the program and Ctrl+A opens
    // a map also while the marker text or a combo's text has the focus.
    if (event->type() == QEvent::ShortcutOverride && (qobject_cast<QLineEdit*>(watched) || qobject_cast<QComboBox*>(watched))) {
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        // Only shortcuts with Ctrl are listed. The function keys of the menu are not needed here,
        // because a line edit does not claim them for itself.
        for (const QAction* action : {MnFileNuovo, mnApri, mnfilesalva, mnfileStampa, mnfilechiudi, mnstrBordo}) {
            if (action->shortcut() == pressed) {
                // Qt sends this event to ask whether the focused control wants the key for itself.
                // Left ignored, the key goes on to the menu's shortcut; returning true keeps the
                // field from seeing the question and accepting it.
                event->ignore();
                return true;
            }
        }
    }
    if (watched == client && event->type() == QEvent::MouseMove) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Only the window's own surface: a move over a control that passed it on is not ours.
        if (!client->childAt(mouse->position().toPoint())) {
            // The position is converted from pixels to twips, and buttons and modifiers are passed
            // as plain integers.
            Handle([&] {
                HideBoardHover(int(mouse->buttons()), int(mouse->modifiers()), twips::fromPx(mouse->position().x()),
                               twips::fromPx(mouse->position().y()));
            });
        }
        // The move ends here whether or not it was over a control; client does nothing else with
        // it.
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        // A disabled box takes no double-click, though its event filters still see one.
        if (watched == Text2 && Text2->isEnabled()) {
            Handle([this] { ClearMarkerText(); });
            // Consumed, so the field does not also select a word as a line edit does on a
            // double-click.
            return true;
        }
        // Text1 counts from 0 to 9, and the position found here is the number that ClearStockBox
        // takes.
        for (int k = 0; k < 10; ++k) {
            if (watched == Text1[k]) {
                Handle([this, k] { ClearStockBox(k); });
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form1::closeEvent(QCloseEvent* event)
{
    event->accept();
}

// Writes the current step sizes into the tooltips of four strip buttons. The texts are fixed when
// written, so this has to run again after a step changes: a SmallStep of 2 gives "<  2" and "2
// >".
void Form1::WriteStepTooltips()
{
    Command1->setToolTip(QStringLiteral("<  ") + vb::Text(m.SmallStep));
    Command3->setToolTip(QStringLiteral("<< ") + vb::Text(m.BigStep));
    Command2->setToolTip(vb::Text(m.SmallStep) + QStringLiteral("  >"));
    Command4->setToolTip(vb::Text(m.BigStep) + QStringLiteral("  >>"));
}

// Brings the finished window to its starting state; main calls it once, before show. The tables
// are cleared before the loads and the loads come before the drawing, so the first view is made
// from loaded values.
void Form1::StartUp()
{
    // Adds the flag to the present state, so other state flags stay set.
    setWindowState(windowState() | Qt::WindowMaximized);
    // The time of day in milliseconds is at most 86399999, which fits the 32-bit seed. Different
    // start times give different random sequences.
    Random.seed(static_cast<quint32>(QTime::currentTime().msecsSinceStartOfDay()));

    m.ClearCellTable();
    m.ClearUsedCounts();
    ClearStrip();
    m.BoardOffsetX = 1800;
    m.BoardOffsetY = 900;
    m.SubMenuStepA = 6;
    m.SubMenuStepB = 6;
    // SubMenuStart is used from index 1 to 4, unlike the Image1 boxes, which count from 0 to 3.
    for (int k = 1; k <= 4; ++k)
        m.SubMenuStart[k] = 0;

    // fillCombo leaves the field empty, so the starting value is set separately. That call is not
    // blocked: the change of text also runs SetSmallStep, and the assignment after it leaves the
    // step at 1 whatever the handler did.
    fillCombo(Combo1, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    Combo1->setEditText(QStringLiteral("1"));
    m.SmallStep = 1;
    fillCombo(Combo2, {QStringLiteral("6"), QStringLiteral("8"), QStringLiteral("12"), QStringLiteral("18"), QStringLiteral("24")});
    Combo2->setEditText(QStringLiteral("8"));
    m.BigStep = 12;
    fillCombo(Combo3, {QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("12"),
                       QStringLiteral("14"), QStringLiteral("18"), QStringLiteral("24")});
    Combo3->setEditText(QStringLiteral("8"));
    fillCombo(Combo4, {QStringLiteral("0"), QStringLiteral("1")});
    Combo4->setEditText(QStringLiteral("0"));
    // Both submenu fields share this list and start at 6, the value given to SubMenuStepA and
    // SubMenuStepB above.
    const QStringList subSteps = {QStringLiteral("3"), QStringLiteral("6"), QStringLiteral("9"), QStringLiteral("12"), QStringLiteral("18")};
    fillCombo(Combo5, subSteps);
    Combo5->setEditText(QStringLiteral("6"));
    fillCombo(Combo6, subSteps);
    Combo6->setEditText(QStringLiteral("6"));

    Label3->setText(QString());
    Label1->setText(QString());
    Label2->setText(QString());

    m.DataFolder = ProgramFolder + QStringLiteral("\\data");
    m.BmpFolder = BmpFolderOf(ProgramFolder);
    m.CurrentCell = 0;
    // Set directly because the two calls below change nothing after construction: Option2 is
    // already checked, so neither button toggles and EnableTileMode does not run.
    m.TextMode = 0;
    Option1->setChecked(false);
    Option2->setChecked(true);
    m.TextBold = 0;

    // The flag is up for the three loads alone. It has to go down again before the drawing steps,
    // which are no longer part of the loading.
    m_startingUp = true;
    LoadCellCentres();
    LoadStock();
    LoadArchives();
    m_startingUp = false;
    // Each step gets a Handle of its own, as if the user had started it, instead of one around the
    // whole group.
    Handle([this] { ShowTypeIcons(); });
    Handle([this] { ShowAvailableCounts(); });
    Handle([this] { ShowUsedCounts(); });
    m.SelectedType = Module1::NoTileType;
    Handle([this] { DrawHexOutlines(); });
    Handle([this] { BordoFoglio(); });
    // Comes last because it reads SmallStep and BigStep, which are set above.
    WriteStepTooltips();
}

void Form1::ReportStartupProblems()
{
    // main calls this after show, so the message has a visible window behind it. With nothing
    // gathered no box appears.
    if (m_startupProblems.isEmpty())
        return;
    // The problems are joined into one message with a line for each, so several unread files cost
    // the user a single click.
    CommonDialog1.messageBox(this,
                             QStringLiteral("Alcuni dati non sono stati letti all'avvio:\n\n") + m_startupProblems.join(u'\n')
                                 + QStringLiteral("\n\nIl programma continua con i valori che ha potuto leggere."),
                             QStringLiteral("PAVIMO_pro"), CommonDialog::Icon::Warning);
}
