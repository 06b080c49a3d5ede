#include "board_editor/form1.h"

void Form1::NewMap()
{
}

void Form1::OpenMap()
{
}

void Form1::SaveMapAs()
{
}

void Form1::PrintBoard()
{
}

void Form1::LoadPaviInfo()
{
}

void Form1::SavePaviInfo()
{
}
