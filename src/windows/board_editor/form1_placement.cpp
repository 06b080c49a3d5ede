#include "board_editor/form1.h"

#include "board_editor/board_geometry.h"

#include "platform/common_dialog.h"
#include "platform/picture_box.h"
#include "platform/twips.h"
#include "platform/vb_number.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int16_t RedBoxHalfSide = 150;
constexpr uint32_t RedBoxColour = 0xFF;
// The largest point size the board's font takes.
constexpr double LargestFontSize = 2160;

bool isTileType(int16_t t)
{
    return t >= 0 && t < Module1::TileTypeCount;
}

// The size box's text as a point size the board's font can take, or nothing.
std::optional<double> usableFontSize(const QString& text)
{
    const std::optional<double> size = vb::StrictNumber(text);
    if (!size || !(*size > 0 && *size <= LargestFontSize))
        return std::nullopt;
    return size;
}

}  // namespace

void Form1::PlaceOnPreview()
{
    BoardClick(ClickedOn::Preview);
}

void Form1::PlaceOnBoard()
{
    BoardClick(ClickedOn::Board);
}

void Form1::BoardClick(ClickedOn where)
{
    TakeUndoSnapshot();
    Command12->show();
    Frame9->hide();

    if (m.TextMode == 1) {
        PrintTextMarker();
        return;
    }
    const int16_t cell = m.CurrentCell;
    if (cell == 0)
        return;

    PictureSurface& board = Picture1->surface();
    const auto [cx, cy] = board_geometry::cellCentre(m, cell);
    const ImageList& list = ActiveImageList();

    if (!list.HasIndex(m.SelectedImage)) {
        board.box(vb::Sub(cx, RedBoxHalfSide), vb::Sub(cy, RedBoxHalfSide), vb::Add(cx, RedBoxHalfSide),
                  vb::Add(cy, RedBoxHalfSide), vb_color::fromBgr(RedBoxColour));
        if (where == ClickedOn::Preview)
            board.commit();
        Label3->setText(vb::Text(cell));
        return;
    }

    // A type outside 0..9 has no count slot: such a tile is drawn but neither counted nor recorded.
    const bool recorded = m.ActiveArchive == 0 && isTileType(m.SelectedType);
    // Worked out whole before the tile is drawn, so counts that would leave 16 bits stop the click
    // with the board, the stock and the cell table as they stood.
    std::array<int16_t, 11> available = m.AvailableCount;
    std::array<int16_t, 11> used = m.UsedCount;
    if (recorded) {
        const int16_t old = m.CellTable[cell][Module1::CellTileType];
        if (m.CellTable[cell][Module1::CellState] == 1 && isTileType(old)) {
            available[old + 1] = vb::Add(available[old + 1], 1);
            used[old + 1] = vb::Sub(used[old + 1], 1);
        }
        const int slot = m.SelectedType + 1;
        available[slot] = vb::Sub(available[slot], 1);
        used[slot] = vb::Add(used[slot], 1);
    }

    m.TileCentreX = cx;
    m.TileCentreY = cy;
    DrawTileAtTileCentre(list, m.SelectedImage);
    if (where == ClickedOn::Board)
        board.commit();
    m.AvailableCount = available;
    m.UsedCount = used;
    ShowTypeCounters();
    if (recorded) {
        m.CellTable[cell][Module1::CellState] = 1;
        m.CellTable[cell][Module1::CellTileType] = m.SelectedType;
        m.CellTable[cell][Module1::CellImageIndex] = m.SelectedImage;
    }
    if (where == ClickedOn::Preview)
        board.commit();
    Label3->setText(vb::Text(cell));
}

void Form1::DrawTileAtTileCentre(const ImageList& list, int index)
{
    PictureSurface& board = Picture1->surface();
    board.newLine();
    board.drawItem(list, index, m.TileCentreX - Module1::TileOriginDX, m.TileCentreY - Module1::TileOriginDY);
}

void Form1::TakeUndoSnapshot()
{
    StoreUndoBoard(Picture1->surface().image());
    for (int k = 1; k <= Module1::TileTypeCount; ++k) {
        m.UndoAvailableCount[k] = m.AvailableCount[k];
        m.UndoUsedCount[k] = m.UsedCount[k];
    }
}

void Form1::StoreUndoBoard(const QImage& board)
{
    m_undoBoard = board;
    // Putting the picture there empties the clipboard of what it held: an emptying of its own first
    // would make the display server change the clipboard's owner twice at every click.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setImage(board);
}

void Form1::PrintTextMarker()
{
    PictureSurface& board = Picture1->surface();
    board.fontBold = m.TextBold != 0;
    if (const std::optional<double> size = usableFontSize(m.TextFontSize))
        m_markerFontSize = *size;
    board.fontSize = m_markerFontSize;
    board.foreColor = vb_color::fromBgr(m.TextColour.value_or(0));
    board.print(vb::TrimBlanks(Text2->text()));
}

void Form1::ShowTypeCounters()
{
    for (int t = 0; t < Module1::TileTypeCount; ++t) {
        Label17[t]->setText(vb::Text(m.AvailableCount[t + 1]));
        Label18[t]->setText(vb::Text(m.UsedCount[t + 1]));
    }
}

void Form1::FillEmptyCells(int)
{
    if (m.ActiveArchive == 1) {
        CommonDialog1.messageBox(this, QStringLiteral("NON AMMESSO"), QStringLiteral("IMMAGINE TRASPARENTE"),
                                 CommonDialog::Icon::Critical);
        return;
    }
    if (!ImageList1.HasIndex(m.SelectedImage))
        return;

    const bool recorded = isTileType(m.SelectedType);
    const int slot = m.SelectedType + 1;
    // The counters are shown once, when the fill ends, however it ends: nothing is painted before
    // then, so what the user sees is the same as counters shown anew at every cell.
    struct CountersShownAtEnd {
        Form1* form;
        bool counted = false;
        ~CountersShownAtEnd()
        {
            if (counted)
                form->ShowTypeCounters();
        }
    } countersShown{this};
    for (int16_t cell = 1; cell <= Module1::CellCount; ++cell) {
        if (m.CellTable[cell][Module1::CellState] != 0)
            continue;
        // A cell whose centre lies off the board stays empty; the fill goes on past it.
        const std::optional<board_geometry::Centre> centre = board_geometry::usableCentre(m, cell);
        if (!centre)
            continue;
        // Counted before the draw: a count that would leave 16 bits stops the fill before this cell's tile.
        const int16_t available = recorded ? vb::Sub(m.AvailableCount[slot], 1) : int16_t(0);
        const int16_t used = recorded ? vb::Add(m.UsedCount[slot], 1) : int16_t(0);
        m.TileCentreX = centre->x;
        m.TileCentreY = centre->y;
        DrawTileAtTileCentre(ImageList1, m.SelectedImage);
        if (!recorded)
            continue;
        m.AvailableCount[slot] = available;
        m.UsedCount[slot] = used;
        countersShown.counted = true;
        m.CellTable[cell][Module1::CellState] = 1;
        m.CellTable[cell][Module1::CellTileType] = m.SelectedType;
        m.CellTable[cell][Module1::CellImageIndex] = m.SelectedImage;
    }
}

void Form1::UndoLastClick()
{
    if (!m_undoBoard.isNull())
        Picture1->setPicture(m_undoBoard);
    for (int k = 1; k <= Module1::TileTypeCount; ++k) {
        m.AvailableCount[k] = m.UndoAvailableCount[k];
        m.UsedCount[k] = m.UndoUsedCount[k];
    }
    ShowTypeCounters();
    Label16[0]->setText(QString());
    Label16[1]->setText(QString());
    Label6[0]->setText(QString());
    Command12->hide();
}
