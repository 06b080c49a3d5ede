/*
 * Empties and fills the twelve picture boxes and their number labels from the active image list.
 * Filling touches only boxes that get a picture, so a caller that wants no leftovers must clear
 * first.
 */
#include "board_editor/form1.h"

#include "platform/image_box.h"
#include "platform/twips.h"
#include "platform/vb_number.h"

#include <QLabel>

void Form1::ClearStrip()
{
    for (int k = 0; k < 12; ++k) {
        Image5[k]->clearPicture();
        Label10[k]->setText(QString());
        Image5[k]->setBorder(false);
        // Only top and height are reset; x and width stay.
        Image5[k]->setGeometry(Image5[k]->x(), twips::px(360), Image5[k]->width(), twips::px(615));
    }
    m.SelectedImage = 0;
}

void Form1::FillStripFrom(int16_t first)
{
    if (first < 1)
        return;
    const ImageList& list = ActiveImageList();
    for (int i = 0; i < 12; ++i) {
        const int index = first + i;
        // With 50 pictures and first at 45, boxes 0 to 5 get 45 to 50 and the loop ends.
        if (index > list.Count())
            break;
        Image5[i]->setPicture(list.Picture(index));
        Label10[i]->setText(vb::Text(index));
    }
}

void Form1::StripBackSmall()
{
}

void Form1::StripForwardSmall()
{
}

void Form1::StripBackBig()
{
}

void Form1::StripForwardBig()
{
}

void Form1::ScrollStrip()
{
}

void Form1::PickStripTile(int)
{
}

void Form1::FindImageType()
{
}

void Form1::SetStripRangeForType()
{
}
