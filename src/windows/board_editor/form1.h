#pragma once

#include "board_editor/module1.h"
#include "platform/file_error.h"
#include "platform/image_list.h"
#include "tile_library_setup/tile_library_host.h"

#include <QMainWindow>
#include <QRandomGenerator>
#include <QStringList>
#include <array>

class ArchivePrefetch;
class CommonDialog;
class FileListBox;
class ImageBox;
class PictureBox;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

// The main window: the board, the tile palette, the cell inspector, the text-marker frame, the
// options panel and the menu bar. Its member functions are defined in one source file per area.
// It opens the setup window, and gives it what a load changes, as its TileLibraryHost.
class Form1 : public QMainWindow, public TileLibraryHost {
    Q_OBJECT
public:
    Form1(Module1& module, const QString& programFolder, CommonDialog& dialogs, QWidget* parent = nullptr);
    ~Form1() override;

    Module1& m;
    const QString ProgramFolder;
    CommonDialog& CommonDialog1;
    // The pseudo-random generator that start-up and the die seed from the clock.
    QRandomGenerator Random;

    // --- Window and start-up (form1.cpp) ---
    // The load event: runs once before the window is first shown.
    void StartUp();
    // Tells the user once, after the window shows, what start-up could not read.
    void ReportStartupProblems();

    // The window's size at design: the client area and the menu bar above it. The window opens at
    // this size and may be made smaller: its controls keep their places and are cut off at its edge.
    QSize DesignSize() const;

    QWidget* client = nullptr;  // the client area; controls sit at fixed places on it

    // Menu bar.
    QMenu* mnfile = nullptr;
    QAction* nul2 = nullptr;
    QAction* MnFileNuovo = nullptr;
    QAction* mnApri = nullptr;
    QAction* mnfilesalva = nullptr;
    QAction* mnfileStampa = nullptr;
    QAction* mnfilechiudi = nullptr;
    QMenu* Mnstrum = nullptr;
    QMenu* MnstrMarcatori = nullptr;
    QAction* mnstrplotesavuoti = nullptr;
    QAction* MnStrumCelleVuote = nullptr;
    QAction* MnStrumPulisciCelleVuote = nullptr;
    QAction* MnstrNumeraCelleVuote = nullptr;
    QAction* mnstrBordo = nullptr;
    QMenu* strattivatestoGestione = nullptr;
    QAction* strattivatesto = nullptr;
    QAction* strDisattivaTesto = nullptr;
    QAction* mnStrOpzioni = nullptr;
    QMenu* mnabout = nullptr;
    QAction* mnaboutinfo = nullptr;
    QAction* mnhelpabout = nullptr;
    QMenu* Mnsetup = nullptr;
    QAction* mnstuplistaimmagini = nullptr;

    // The board and the controls that lie on it.
    PictureBox* Picture1 = nullptr;
    QGroupBox* Frame11 = nullptr;
    PictureBox* Picture4 = nullptr;  // hover preview
    QLabel* Label4 = nullptr;        // text preview
    QPushButton* Command12 = nullptr;
    FileListBox* File1 = nullptr;

    // Image lists: archive A, archive B, the hex outline.
    ImageList ImageList1;
    ImageList ImageList2;
    ImageList ImageList3;

    // The image list that follows ActiveArchive.
    ImageList& ActiveImageList() { return m.ActiveArchive == 0 ? ImageList1 : ImageList2; }

    // Logo frame and logos.
    QGroupBox* Frame3 = nullptr;
    ImageBox* Image3 = nullptr;
    QLabel* Label11 = nullptr;
    ImageBox* Image2 = nullptr;
    PictureBox* Picture2 = nullptr;
    QLabel* Label8 = nullptr;

    // --- Data files and default archives (form1_data_files.cpp) ---
    void LoadCellCentres();
    void LoadStock();
    void SaveStock();
    void LoadTipoListA();
    void LoadTipoListB();
    void LoadArchives();
    // The BMP folder of a program folder, and the default archive folders in it as LoadArchives reads them.
    static QString BmpFolderOf(const QString& programFolder);
    static QStringList DefaultArchiveFolders(const QString& programFolder);
    // LoadArchives takes from `prefetch` (which outlives the start-up) what it has read of them.
    void UseArchivePrefetch(ArchivePrefetch* prefetch);

    // --- Tile stock counters and options panel (form1_stock_options.cpp) ---
    QGroupBox* Frame4 = nullptr;  // archive panel
    QLabel* Label15 = nullptr;
    std::array<QLabel*, 2> Label16{};
    std::array<QLabel*, 10> Label17{};
    std::array<QLabel*, 10> Label18{};

    QGroupBox* Frame5 = nullptr;  // options panel
    QGroupBox* Frame7 = nullptr;
    std::array<QLabel*, 10> Label21{};
    std::array<QLineEdit*, 10> Text1{};
    QGroupBox* Frame10 = nullptr;
    QLabel* Label9 = nullptr;
    QComboBox* Combo5 = nullptr;
    QComboBox* Combo6 = nullptr;
    QGroupBox* Frame6 = nullptr;
    QLabel* Label19 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label20 = nullptr;
    QComboBox* Combo2 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command5 = nullptr;

    void ShowAvailableCounts();
    void ShowUsedCounts();
    void ShowOptions();
    void ConfirmOptions();
    void CancelOptions();
    void SetSmallStep();
    void SetBigStep();
    void SetSubMenuStepA();
    void SetSubMenuStepB();
    void ClearStockBox(int k);
    void FilterStockKey(int k, int& keyAscii);

    // --- Board hit test and cell inspector (form1_board_hover.cpp) ---
    QGroupBox* Frame1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    PictureBox* Picture3 = nullptr;  // last-image box
    PictureBox* Picture5 = nullptr;  // zoom box
    std::array<QLabel*, 5> Label6{};
    std::array<QLabel*, 5> Label7{};

    void TrackBoardMouse(int button, int shift, double x, double y);
    void HitTestCell();
    void DisplayTestCelle();
    void ShowCellTile();
    void HideBoardHover(int button, int shift, double x, double y);

    // --- Tile strip and tile picking (form1_strip.cpp) ---
    QGroupBox* Frame2 = nullptr;
    std::array<ImageBox*, 12> Image5{};
    std::array<QLabel*, 12> Label10{};
    QPushButton* Command1 = nullptr;   // "<"
    QPushButton* Command2 = nullptr;   // ">"
    QPushButton* Command3 = nullptr;   // "<<"
    QPushButton* Command4 = nullptr;   // ">>"
    QPushButton* Command7 = nullptr;   // ">"
    QPushButton* Command8 = nullptr;   // ">>"
    QPushButton* Command9 = nullptr;   // "<"
    QPushButton* Command10 = nullptr;  // "<<"

    void ClearStrip();
    void StripBackSmall();
    void StripForwardSmall();
    void StripBackBig();
    void StripForwardBig();
    void ScrollStrip();
    // A scroll button: no tile picked, then the strip moves by the step forward or back.
    void ScrollBy(int16_t step, bool forward);
    void PickStripTile(int k);
    void FindImageType();
    void SetStripRangeForType();
    // The strip fill from a first image index (nothing below 1), used after ClearStrip.
    void FillStripFrom(int16_t first);
    // Every slot back at its top without border: the picked slot lowered and unframed.
    void LowerStripSlots();
    // The four tooltips that carry the steps.
    void WriteStepTooltips();

    // --- Archive switch, type icons and sub-menu (form1_archive_panel.cpp) ---
    std::array<ImageBox*, 10> Image4{};
    QRadioButton* Option3 = nullptr;  // "<A>"
    QRadioButton* Option4 = nullptr;  // "<B>"
    QGroupBox* Frame9 = nullptr;      // floating sub-menu
    std::array<ImageBox*, 4> Image1{};

    void ShowTypeIcons();
    // Icon t shows image START(t) of `list` up to the first START of 0; true when no START is 0.
    bool SetTypeIcons(const TipoList& tipo, const ImageList& list) override;
    void PickTileType(int t);
    void ShowTypeSubMenu(int t);
    void PickSubMenuEntry(int k);
    void SelectArchiveA();
    void SelectArchiveB();

    // --- Tile placement and undo (form1_placement.cpp) ---
    void PlaceOnPreview();
    void PlaceOnBoard();
    void FillEmptyCells(int i);
    void UndoLastClick();

private:
    // The two board-click handlers differ only in where they commit the board picture.
    enum class ClickedOn { Board, Preview };
    void BoardClick(ClickedOn where);
    void TakeUndoSnapshot();
    // Puts the picture half of the undo store on the clipboard and keeps it beside it.
    void StoreUndoBoard(const QImage& board);
    // The tile drawing rule: one empty line on the board, then item `index` drawn transparently with
    // its top-left corner at (TileCentreX, TileCentreY) - (360, 322). Hex outlines use it too.
    void DrawTileAtTileCentre(const ImageList& list, int index);
    void PrintTextMarker();
    void ShowTypeCounters();

    // What this program last put on the clipboard as the undo store. Undo restores this copy, so the
    // board is never lost when another program replaces or empties the clipboard, or when the
    // clipboard does not take the picture.
    QImage m_undoBoard;
    // The last marker size the board's font could take; a size box text that is none falls back to it.
    double m_markerFontSize = 8;

public:
    // --- Drawing aids and die (form1_drawing_aids.cpp) ---
    void DrawHexOutlines();
    void BordoFoglio();
    void DrawTableBorder();
    void MarkEmptyCells();
    void NumberEmptyCells();
    void ClearEmptyCellMarks();
    int16_t fDado(int16_t& Cdado);
    void MenuDrawHexOutlines();
    void MenuClearEmptyCellMarks();
    void MenuDrawTableBorder();

    // --- Map documents (form1_map_documents.cpp) ---
    void NewMap();
    void OpenMap();
    void SaveMapAs();
    void PrintBoard();
    void LoadPaviInfo();
    // Writes CellTable to the cell file at MapInfoPath; SaveMapAs tells what a failure left.
    [[nodiscard]] file_error::WriteResult SavePaviInfo();

    // --- Text markers (form1_text_markers.cpp) ---
    QGroupBox* Frame8 = nullptr;
    QLineEdit* Text2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QComboBox* Combo4 = nullptr;
    QPushButton* Command11 = nullptr;
    QRadioButton* Option1 = nullptr;  // "Attiva Testo"
    QRadioButton* Option2 = nullptr;  // "Attiva Grafica"

    void EnableTextMode();
    void EnableTileMode();
    void MenuTextModeOn();
    void MenuTextModeOff();
    void SetTextFontSize();
    void SetTextBold();
    void ChooseTextColour();
    void ClearMarkerText();

    // --- Help window, about box and exit (form1_help.cpp) ---
    void ShowHelpText();
    void ShowAbout();
    void ExitProgram();
    void IgnoreLogoClick();

    // --- Setup window (form1_image_setup.cpp) ---
    void ShowImageSetup();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Construction of the controls of each area and the wiring of their events (form1.cpp).
    void BuildMenuBar();
    void BuildBoard();
    void BuildLogos();
    void BuildArchivePanel();
    void BuildOptionsPanel();
    void BuildInspector();
    void BuildStrip();
    void BuildSubMenu();
    void BuildTextFrame();
    void ConnectPlacement();

    // What the setup window may touch (form1_image_setup.cpp).
    ImageList& ArchiveImageList(int16_t kind) override;
    void SwitchArchiveOption(int16_t kind) override;
    void HideTypeSubMenu() override;
    QString ProgramFolderPath() const override;
    CommonDialog& Dialogs() override;

    QStringList m_startupProblems;
    // True while StartUp runs: only then are the loaders' problems collected for the user.
    bool m_startingUp = false;
    ArchivePrefetch* m_archivePrefetch = nullptr;
};
