/*
 * Shows up to twelve consecutive pictures of the active archive and turns a click on one into the
 * selected image and its type. Scrolling works out the new start from the number in the first
 * slot's label, empties the strip and fills it again. Clearing and scrolling both drop the
 * selection, so a tile has to be picked again after each of them.
 */
#include "board_editor/form1.h"

#include "board_editor/strip_rules.h"
#include "platform/image_box.h"
#include "platform/picture_box.h"
#include "platform/twips.h"
#include "platform/vb_number.h"

#include <QGroupBox>
#include <QLabel>

namespace {

constexpr double SlotTop = 360;
constexpr double PickedSlotTop = 200;
constexpr double SlotHeight = 615;

void setTop(ImageBox* slot, double topTwips)
{
    slot->move(slot->x(), twips::px(topTwips));
}

// The number an index label shows; an empty label reads as 0.
int16_t labelValue(const QLabel* label)
{
    return vb::CInt(vb::Val(label->text()));
}

}  // namespace

void Form1::ClearStrip()
{
    for (int k = 0; k < 12; ++k) {
        Image5[k]->clearPicture();
        Label10[k]->setText(QString());
        Image5[k]->setBorder(false);
        Image5[k]->setGeometry(Image5[k]->x(), twips::px(SlotTop), Image5[k]->width(), twips::px(SlotHeight));
    }
    m.SelectedImage = 0;
}

void Form1::FillStripFrom(int16_t first)
{
    // A start below 1 fills nothing, so after ClearStrip the strip stays blank.
    if (first < 1)
        return;
    const ImageList& list = ActiveImageList();
    for (int i = 0; i < 12; ++i) {
        const int index = first + i;
        // With 30 images and a start of 25, slots 0 to 5 show 25 to 30 and the other six are left
        // alone, so the strip must have been cleared before.
        if (index > list.Count())
            break;
        Image5[i]->setPicture(list.Picture(index));
        Label10[i]->setText(vb::Text(index));
    }
}

void Form1::ScrollBy(int16_t step, bool forward)
{
    m.SelectedImage = 0;
    m.ScrollDelta = strip_rules::signedStep(step, forward);
    ScrollStrip();
}

void Form1::StripBackSmall()
{
    ScrollBy(m.SmallStep, false);
}

void Form1::StripForwardSmall()
{
    ScrollBy(m.SmallStep, true);
}

void Form1::StripBackBig()
{
    ScrollBy(m.BigStep, false);
}

void Form1::StripForwardBig()
{
    ScrollBy(m.BigStep, true);
}

void Form1::LowerStripSlots()
{
    for (ImageBox* slot : Image5) {
        setTop(slot, SlotTop);
        slot->setBorder(false);
    }
}

void Form1::ScrollStrip()
{
    const int16_t count = ActiveImageList().Count();
    // An empty archive gives 0 here, and the fill shows nothing.
    const int16_t first = strip_rules::scrollTarget(labelValue(Label10[0]), m.ScrollDelta, count);
    // Clearing has to come after the target is worked out, because it empties the label the target
    // is read from.
    ClearStrip();
    FillStripFrom(first);
}

void Form1::PickStripTile(int k)
{
    Frame9->hide();
    LowerStripSlots();
    const int16_t v = labelValue(Label10[k]);
    const ImageList& list = ActiveImageList();
    // A blank slot reads as 0 and so ends in the branch that drops the selection.
    if (v > 0 && v <= list.Count()) {
        m.SelectedImage = v;
        setTop(Image5[k], PickedSlotTop);
        Image5[k]->setBorder(true);
        Picture4->setPicture(list.Picture(m.SelectedImage));
        FindImageType();
        for (ImageBox* icon : Image4)
            icon->setBorder(false);
    } else {
        m.SelectedImage = 0;
    }
}

void Form1::FindImageType()
{
    // An image that belongs to no type keeps the type selected before.
    if (const auto type = strip_rules::typeOfImage(m.ActiveTipoList(), m.SelectedImage))
        m.SelectedType = *type;
}

void Form1::SetStripRangeForType()
{
    // Type t sits in row t + 1: type 3 takes its start from row 4.
    if (m.SelectedType >= 0 && m.SelectedType <= 9)
        m.StripStart = m.ActiveTipoList()[m.SelectedType + 1][1];
}
