#include "board_editor/form1.h"

#include "platform/image_box.h"

void Form1::ShowTypeIcons()
{
    const TipoList& tipo = m.ActiveTipoList();
    const ImageList& list = ActiveImageList();
    for (int k = 1; k <= 10; ++k) {
        const int16_t start = tipo[k][1];
        if (start == 0)
            return;
        // A START that names no picture leaves that icon as it was; the others are still set.
        if (list.HasIndex(start))
            Image4[k - 1]->setPicture(list.Picture(start));
    }
}

void Form1::PickTileType(int)
{
}

void Form1::ShowTypeSubMenu(int)
{
}

void Form1::PickSubMenuEntry(int)
{
}

void Form1::SelectArchiveA()
{
}

void Form1::SelectArchiveB()
{
}
