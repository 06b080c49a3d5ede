/*
 * Switches the board between printing text and placing tiles, and keeps the size, weight and
 * colour that the next text marker is printed with. TextMode is what a board click looks at; the
 * text box and the two options are kept in step with it.
 */
#include "board_editor/form1.h"

#include "platform/common_dialog.h"
#include "platform/twips.h"
#include "platform/vb_number.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

void Form1::EnableTextMode()
{
    m.TextMode = 1;
    Frame9->hide();
    Text2->setEnabled(true);
    Text2->setFocus();
}

void Form1::EnableTileMode()
{
    m.TextMode = 0;
    Text2->setEnabled(false);
    Text2->setText(QString());
    Frame9->hide();
}

void Form1::MenuTextModeOn()
{
    m.TextMode = 1;
    Text2->setEnabled(true);
    Text2->setFocus();
    Option1->setChecked(true);
    Option2->setChecked(false);
}

void Form1::MenuTextModeOff()
{
    m.TextMode = 0;
    // The checked option of a group cannot be switched off by itself: switching Option2 on does it.
    Option2->setChecked(true);
    Option1->setChecked(false);
    Text2->setEnabled(false);
}

void Form1::SetTextFontSize()
{
    // Stored as typed: the text is checked when a marker is printed, and an unusable size then
    // leaves the last good one in force.
    m.TextFontSize = Combo3->currentText();
}

void Form1::SetTextBold()
{
    // Kept as a number; printing takes any value other than 0 as bold.
    m.TextBold = vb::Val(Combo4->currentText());
}

void Form1::ChooseTextColour()
{
    const QColor chosen = CommonDialog1.showColor(this);
    m.TextColour = vb_color::toBgr(chosen);
    QPalette palette = Text2->palette();
    const QColor colour = vb_color::fromBgr(*m.TextColour);
    // A disabled box keeps the platform's greyed text.
    palette.setColor(QPalette::Active, QPalette::Text, colour);
    palette.setColor(QPalette::Inactive, QPalette::Text, colour);
    Text2->setPalette(palette);
}

void Form1::ClearMarkerText()
{
    Text2->setText(QString());
}
