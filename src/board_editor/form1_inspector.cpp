/*
 * The mouse and cell display handlers here have empty bodies and change no state.
 */
#include "board_editor/form1.h"

void Form1::TrackBoardMouse(int, int, double, double)
{
}

void Form1::HitTestCell()
{
}

void Form1::DisplayTestCelle()
{
}

void Form1::ShowCellTile()
{
}

void Form1::HideBoardHover(int, int, double, double)
{
}
