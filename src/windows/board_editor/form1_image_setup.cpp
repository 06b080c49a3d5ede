#include "board_editor/form1.h"

#include "tile_library_setup/form2.h"

#include <QGroupBox>
#include <QRadioButton>

void Form1::ShowImageSetup()
{
    // A new window at each opening: nothing of an earlier opening survives.
    Form2 setup(*this, m, this);
    setup.exec();
}

ImageList& Form1::ArchiveImageList(int16_t kind)
{
    return kind == 0 ? ImageList1 : ImageList2;
}

void Form1::SwitchArchiveOption(int16_t kind)
{
    (kind == 0 ? Option3 : Option4)->setChecked(true);
}

void Form1::HideTypeSubMenu()
{
    Frame9->hide();
}

QString Form1::ProgramFolderPath() const
{
    return ProgramFolder;
}

CommonDialog& Form1::Dialogs()
{
    return CommonDialog1;
}
