/*
 * Turns the stock counts held in m into label texts and stores the step combos' choices back in m.
 * Both count methods work out their totals anew on each call, and the four step setters share one
 * parser, so they accept the same texts.
 */
#include "board_editor/form1.h"

#include "platform/vb_number.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// A step combo's text as a whole number; a text that is no number in range keeps the step.
void setStep(int16_t& step, const QComboBox* combo)
{
    const auto number = vb::StrictNumber(combo->currentText());
    if (!number)
        return;
    // 40000 lies above int16_t's limit of 32767, so it leaves the old step in place.
    if (const auto value = vb::ToInt16(*number))
        step = *value;
}

}  // namespace

void Form1::ShowAvailableCounts()
{
    int16_t total = 0;
    for (int k = 1; k <= 10; ++k) {
        Label17[k - 1]->setText(vb::Text(m.AvailableCount[k]));
        total = vb::Add(total, m.AvailableCount[k]);
    }
    Label16[0]->setText(vb::Text(total));
}

void Form1::ShowUsedCounts()
{
    int16_t total = 0;
    for (int k = 1; k <= 10; ++k) {
        Label18[k - 1]->setText(vb::Text(m.UsedCount[k]));
        total = vb::Add(total, m.UsedCount[k]);
    }
    Label16[1]->setText(vb::Text(total));
    // Free cells come first, then the used ones: with 30 used, the text is CellCount - 30, a
    // backslash and 30.
    Label6[0]->setText(vb::Text(vb::Sub(Module1::CellCount, total)) + u'\\' + vb::Text(total));
}

void Form1::ShowOptions()
{
}

void Form1::ConfirmOptions()
{
}

void Form1::CancelOptions()
{
}

void Form1::SetSmallStep()
{
    setStep(m.SmallStep, Combo1);
}

void Form1::SetBigStep()
{
    setStep(m.BigStep, Combo2);
}

void Form1::SetSubMenuStepA()
{
    setStep(m.SubMenuStepA, Combo5);
}

void Form1::SetSubMenuStepB()
{
    setStep(m.SubMenuStepB, Combo6);
}

void Form1::ClearStockBox(int)
{
}

void Form1::FilterStockKey(int, int&)
{
}
