/*
 * Draws helper figures on the board surface: cell outlines, frames, and marks or numbers on empty
 * cells. The loops over the cells ask board_geometry for a usable centre and skip a cell without
 * one. Clearing means painting the marks again in white, so marking, numbering and clearing must
 * agree on sizes and offsets.
 */
#include "board_editor/form1.h"

#include "board_editor/board_geometry.h"

#include "board_editor/drawing_aids.h"
#include "platform/picture_box.h"
#include "platform/vb_number.h"

namespace {

using board_geometry::Centre;

bool isEmpty(const Module1& m, int n)
{
    return m.CellTable[n][Module1::CellState] == 0;
}

// The cell number in red or white, bold, at the centre minus (190, 150); the print ends its line.
void printCellNumber(PictureSurface& board, Centre c, int n, const QColor& colour)
{
    // Printing starts at the current position, so that is set first. Bold and the colour stay set
    // on the surface afterwards.
    board.currentX = vb::Sub(c.x, 190);
    board.currentY = vb::Sub(c.y, 150);
    board.fontBold = true;
    board.foreColor = colour;
    board.print(vb::Str(n));
}

}  // namespace

// A cell whose centre lies off the board gets no figure; the other cells get theirs.
void Form1::DrawHexOutlines()
{
    for (int n = 1; n <= Module1::CellCount; ++n) {
        const std::optional<Centre> c = board_geometry::usableCentre(m, n);
        if (!c)
            continue;
        // The drawing call is given no coordinates: the centre travels in these two shared fields,
        // which must be set before each call.
        m.TileCentreX = c->x;
        m.TileCentreY = c->y;
        DrawTileAtTileCentre(ImageList3, 1);
    }
}

void Form1::BordoFoglio()
{
    Picture1->surface().box(15, 15, 13175, 7480, QColor(0, 255, 0));
}

void Form1::DrawTableBorder()
{
    PictureSurface& board = Picture1->surface();
    board.box(1800, 870, 11190, 6600, Qt::black);
    // Lies 10 units further out at left and right, and 10 lower at top and bottom, than the first
    // frame.
    board.box(1790, 880, 11200, 6610, Qt::black);
}

void Form1::MarkEmptyCells()
{
    m.DieSides = 6;
    // One roll picks the colour for the whole pass, so the cells marked by one call match.
    const int16_t k = fDado(m.DieSides);
    const auto colour = drawing_aids::dieColour(k);
    if (!colour)
        return;
    PictureSurface& board = Picture1->surface();
    for (int n = 1; n <= Module1::CellCount; ++n) {
        if (!isEmpty(m, n))
            continue;
        if (const std::optional<Centre> c = board_geometry::usableCentre(m, n))
            board.circle(c->x, c->y, 200, *colour);
    }
}

void Form1::NumberEmptyCells()
{
    PictureSurface& board = Picture1->surface();
    for (int n = 1; n <= Module1::CellCount; ++n) {
        if (!isEmpty(m, n))
            continue;
        if (const std::optional<Centre> c = board_geometry::usableCentre(m, n))
            printCellNumber(board, *c, n, QColor(255, 0, 0));
    }
}

void Form1::ClearEmptyCellMarks()
{
    PictureSurface& board = Picture1->surface();
    const QColor white(255, 255, 255);
    for (int n = 1; n <= Module1::CellCount; ++n) {
        if (!isEmpty(m, n))
            continue;
        const std::optional<Centre> c = board_geometry::usableCentre(m, n);
        if (!c)
            continue;
        board.box(vb::Sub(c->x, 150), vb::Sub(c->y, 150), vb::Add(c->x, 150), vb::Add(c->y, 150), white);
        // Same centre and radius as in MarkEmptyCells; with another radius the old ring would stay
        // visible.
        board.circle(c->x, c->y, 200, white);
        printCellNumber(board, *c, n, white);
    }
}

int16_t Form1::fDado(int16_t& Cdado)
{
    drawing_aids::reseed(Random, drawing_aids::secondsOfDay());
    return drawing_aids::dieFace(Cdado, drawing_aids::nextUnit(Random));
}

void Form1::MenuDrawHexOutlines()
{
    DrawHexOutlines();
}

void Form1::MenuClearEmptyCellMarks()
{
    ClearEmptyCellMarks();
}

void Form1::MenuDrawTableBorder()
{
    DrawTableBorder();
}
