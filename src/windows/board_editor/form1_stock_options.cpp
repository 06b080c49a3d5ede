#include "board_editor/form1.h"

#include "platform/vb_number.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <optional>

namespace {

// A step combo's text as a whole number; a text that is no number in range keeps the step.
void setStep(int16_t& step, const QComboBox* combo)
{
    const auto number = vb::StrictNumber(combo->currentText());
    if (!number)
        return;
    if (const auto value = vb::ToInt16(*number))
        step = *value;
}

// The count a stock box gives back: an empty box is 0; a text that is no number in the 16-bit
// range (only pasting can put one there) keeps the count it had.
std::optional<int16_t> stockBoxCount(const QString& text)
{
    if (text.trimmed().isEmpty())
        return int16_t(0);
    const auto number = vb::StrictNumber(text);
    if (!number)
        return std::nullopt;
    return vb::ToInt16(*number);
}

}  // namespace

void Form1::ShowAvailableCounts()
{
    int total = 0;
    for (int k = 1; k <= 10; ++k) {
        Label17[k - 1]->setText(vb::Text(m.AvailableCount[k]));
        total += m.AvailableCount[k];
    }
    // Ten stocks of four digits can pass 32767: a total that no 16-bit number holds is not shown.
    const auto shown = vb::ToInt16(total);
    Label16[0]->setText(shown ? vb::Text(*shown) : QString());
}

void Form1::ShowUsedCounts()
{
    int16_t total = 0;
    for (int k = 1; k <= 10; ++k) {
        Label18[k - 1]->setText(vb::Text(m.UsedCount[k]));
        total = vb::Add(total, m.UsedCount[k]);
    }
    Label16[1]->setText(vb::Text(total));
    Label6[0]->setText(vb::Text(vb::Sub(Module1::CellCount, total)) + u'\\' + vb::Text(total));
}

void Form1::ShowOptions()
{
    for (int k = 1; k <= 10; ++k)
        Text1[k - 1]->setText(vb::Text(m.AvailableCount[k]));
    Combo2->setEditText(vb::Text(m.BigStep));
    Combo1->setEditText(vb::Text(m.SmallStep));
    Frame5->show();
}

void Form1::ConfirmOptions()
{
    for (int k = 1; k <= 10; ++k)
        if (const auto count = stockBoxCount(Text1[k - 1]->text()))
            m.AvailableCount[k] = *count;
    SaveStock();
    ShowAvailableCounts();
    WriteStepTooltips();
    Frame5->hide();
}

void Form1::CancelOptions()
{
    Frame5->hide();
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

void Form1::ClearStockBox(int k)
{
    Text1[k]->setText(QString());
}

void Form1::FilterStockKey(int, int& keyAscii)
{
    if (keyAscii < '0' || keyAscii > '9')
        keyAscii = 0;
}
