/*
 * Calls to these placement handlers return at once, leaving board and preview unchanged.
 */
#include "board_editor/form1.h"

void Form1::PlaceOnPreview()
{
}

void Form1::PlaceOnBoard()
{
}

void Form1::FillEmptyCells(int)
{
}

void Form1::UndoLastClick()
{
}
