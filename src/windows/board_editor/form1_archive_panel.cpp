#include "board_editor/form1.h"

#include "board_editor/strip_rules.h"
#include "platform/image_box.h"
#include "platform/twips.h"
#include "platform/vb_number.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// The type icons' first top in their panel, which the sub-menu's top in the window mirrors.
constexpr double FirstIconTop = 1320;

}  // namespace

void Form1::ShowTypeIcons()
{
    SetTypeIcons(m.ActiveTipoList(), ActiveImageList());
}

bool Form1::SetTypeIcons(const TipoList& tipo, const ImageList& list)
{
    for (int k = 1; k <= 10; ++k) {
        const int16_t start = tipo[k][1];
        if (start == 0)
            return false;
        // A START that names no picture leaves that icon as it was; the others are still set.
        if (list.HasIndex(start))
            Image4[k - 1]->setPicture(list.Picture(start));
    }
    return true;
}

void Form1::PickTileType(int t)
{
    Frame9->hide();
    m.SelectedType = static_cast<int16_t>(t);
    for (ImageBox* icon : Image4)
        icon->setBorder(false);
    LowerStripSlots();
    SetStripRangeForType();
    Image4[t]->setBorder(true);
    ClearStrip();
    FillStripFrom(m.StripStart);
}

void Form1::ShowTypeSubMenu(int t)
{
    m.SelectedType = static_cast<int16_t>(t);
    SetStripRangeForType();
    for (ImageBox* entry : Image1)
        entry->show();
    Frame9->setTitle(QStringLiteral("Ind.Tipo:") + vb::Text(t));
    Frame9->move(Frame9->x(), twips::px(twips::fromPx(Image4[t]->y()) - FirstIconTop));
    // The sub-menu floats over the logos and the strip's end, so that every entry it offers can be clicked.
    Frame9->raise();
    Frame9->show();

    const ImageList& list = ActiveImageList();
    const int16_t step = m.ActiveArchive == 0 ? m.SubMenuStepA : m.SubMenuStepB;
    for (int k = 0; k < 4; ++k) {
        if (const auto idx = strip_rules::subMenuIndex(m.StripStart, k, step, list.Count())) {
            Image1[k]->setPicture(list.Picture(*idx));
            m.SubMenuStart[k + 1] = *idx;
        } else {
            Image1[k]->hide();
        }
    }
}

void Form1::PickSubMenuEntry(int k)
{
    m.StripStart = m.SubMenuStart[k + 1];
    ClearStrip();
    FillStripFrom(m.StripStart);
}

namespace {

// The archive switch: the same steps for both archives, with the counters shown only for A.
void switchArchive(Form1& f, int16_t archive)
{
    for (int i = 0; i < 10; ++i) {
        f.Label17[i]->setVisible(archive == 0);
        f.Label18[i]->setVisible(archive == 0);
    }
    // The slots keep their top and size: a raised slot stays raised, empty, until the next clear.
    for (int i = 0; i < 12; ++i) {
        f.Image5[i]->clearPicture();
        f.Image5[i]->setBorder(false);
        f.Label10[i]->setText(QString());
    }
    f.m.SelectedImage = 0;
    f.Frame9->hide();
    f.m.ActiveArchive = archive;
    f.ShowTypeIcons();
}

}  // namespace

void Form1::SelectArchiveA()
{
    switchArchive(*this, 0);
}

void Form1::SelectArchiveB()
{
    switchArchive(*this, 1);
}
