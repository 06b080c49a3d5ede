/*
 * The menu handlers pass straight through to the form's drawing methods, so the menu and other
 * callers reach the same code.
 */
#include "board_editor/form1.h"

void Form1::DrawHexOutlines()
{
}

void Form1::BordoFoglio()
{
}

void Form1::DrawTableBorder()
{
}

void Form1::MarkEmptyCells()
{
}

void Form1::NumberEmptyCells()
{
}

void Form1::ClearEmptyCellMarks()
{
}

int16_t Form1::fDado(int16_t&)
{
    return 1;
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
