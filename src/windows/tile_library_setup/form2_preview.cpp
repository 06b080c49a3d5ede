/*
 * Pages the six thumbnails and steps the single preview through the image list of the last load.
 * Each keeps its own position, ThumbnailOffset or PreviewPos, so neither moves the other.
 */
#include "tile_library_setup/form2.h"

#include "platform/image_box.h"
#include "platform/image_list.h"
#include "platform/vb_number.h"
#include "tile_library_setup/thumbnail_paging.h"

#include <QLabel>

void Form2::PageThumbnails(int i)
{
    // All six slots are emptied first, so a page with fewer images shows no leftovers.
    for (int k = 0; k < 6; ++k) {
        Image3[k]->clearPicture();
        Label6[k]->setText(QString());
    }
    ThumbnailOffset = thumbnail_paging::nextOffset(ThumbnailOffset, ImageCount, i == 1);
    const thumbnail_paging::Shown page = thumbnail_paging::shown(ThumbnailOffset, ImageCount);
    const ImageList& list = LoadedImageList();
    for (int index = page.first; index <= page.last; ++index) {
        const int k = index - page.first;
        Image3[k]->setPicture(list.Picture(index));
        Label6[k]->setText(vb::Text(index));
    }
}

void Form2::StepPreview()
{
    const ImageList& list = LoadedImageList();
    const QString count = vb::Text(list.Count());
    Label4->setText(count);
    // Advances before the test, so from 0 the first call shows picture 1.
    PreviewPos = vb::Add(PreviewPos, 1);
    if (PreviewPos > list.Count())
        return;
    Image2->setPicture(list.Picture(PreviewPos));
    Label5->setText(vb::Text(PreviewPos));
    Label4->setText(count);
}
