/*
 * Copies the text combos' choices into m: the font size stays a text, while the bold choice is
 * stored as a number.
 */
#include "board_editor/form1.h"

#include "platform/vb_number.h"

#include <QComboBox>

void Form1::EnableTextMode()
{
}

void Form1::EnableTileMode()
{
}

void Form1::MenuTextModeOn()
{
}

void Form1::MenuTextModeOff()
{
}

void Form1::SetTextFontSize()
{
    m.TextFontSize = Combo3->currentText();
}

void Form1::SetTextBold()
{
    m.TextBold = vb::Val(Combo4->currentText());
}

void Form1::ChooseTextColour()
{
}

void Form1::ClearMarkerText()
{
}
