#include "platform/common_dialog.h"
#include "platform/qt_translation.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// The flags of the board's print command.
constexpr int BoardPrintFlags = CommonDialog::HidePrintToFile | CommonDialog::NoPageNums | CommonDialog::NoSelection;

QString plain(QString text)
{
    return text.remove(u'&').trimmed();
}

// The texts of the page-range and output-file choices, as the dialog shows them (in Italian where
// Qt's translation is installed).
QStringList ruledOutTexts()
{
    QStringList texts;
    for (const char* t : {"Pages from", "Pages", "Current Page", "Selection", "Page Set:"})
        texts << plain(QCoreApplication::translate("QPrintSettingsOutput", t));
    texts << plain(QCoreApplication::translate("QPrintWidget", "Output &file:"));
    texts << plain(QCoreApplication::translate("QPrintDialog", "Print to File (PDF)"));
    return texts;
}

// What the open dialog shows, its options unfolded: every text that is visible, and how many
// visible boxes take a number or a typed text.
struct Shown {
    QStringList texts;
    int numberBoxes = 0;
    int textBoxes = 0;
};

Shown shownBy(QDialog* dialog)
{
    Shown shown;
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            shown.texts << plain(b->text());
        if (auto* l = qobject_cast<QLabel*>(w))
            shown.texts << plain(l->text());
        if (auto* g = qobject_cast<QGroupBox*>(w))
            shown.texts << plain(g->title());
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < c->count(); ++i)
                shown.texts << plain(c->itemText(i));
        }
        if (qobject_cast<QAbstractSpinBox*>(w))
            ++shown.numberBoxes;
        // A spin box's or a combo's own line edit is part of that box.
        if (qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractSpinBox*>(w->parentWidget())
            && !qobject_cast<QComboBox*>(w->parentWidget()))
            ++shown.textBoxes;
    }
    return shown;
}

void unfoldOptions(QDialog* dialog)
{
    auto* box = dialog->findChild<QDialogButtonBox*>();
    QVERIFY(box);
    for (QAbstractButton* b : box->buttons())
        if (box->buttonRole(b) == QDialogButtonBox::ResetRole)
            b->click();
}

}  // namespace

// The real printer dialog offers neither a page range nor printing to a file.
class TestPrinterDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void noPageRangeAndNoOutputFile_data();
    void noPageRangeAndNoOutputFile();
};

void TestPrinterDialog::initTestCase()
{
    qt_translation::installItalian(*qApp);
}

void TestPrinterDialog::noPageRangeAndNoOutputFile_data()
{
    QTest::addColumn<bool>("choosePrinter");
    QTest::newRow("as it opens") << false;
    // A printer picked in the list: the dialog settles its options again for that printer.
    QTest::newRow("a printer picked") << true;
}

void TestPrinterDialog::noPageRangeAndNoOutputFile()
{
    QFETCH(bool, choosePrinter);
    QtCommonDialog dialogs;
    QPrinter printer(QPrinter::HighResolution);
    bool inspected = false;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto closeDialog = qScopeGuard([dialog] { dialog->reject(); });
        unfoldOptions(dialog);
        if (choosePrinter) {
            // The printer list, whatever printers this machine has: one more stands in for a
            // configured printer.
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            QVERIFY(printers);
            printers->addItem(QStringLiteral("Stampante di prova"));
            printers->setCurrentIndex(printers->count() - 1);
        }
        const Shown shown = shownBy(dialog);
        for (const QString& text : ruledOutTexts())
            QVERIFY2(!shown.texts.contains(text), qPrintable(text));
        QCOMPARE(shown.numberBoxes, 1);  // the number of copies
        QCOMPARE(shown.textBoxes, 0);    // neither a file name nor a list of pages
        inspected = true;
    });
    QVERIFY(!dialogs.showPrinter(nullptr, printer, BoardPrintFlags));
    QVERIFY(inspected);
    QCOMPARE(printer.printRange(), QPrinter::AllPages);
}

QTEST_MAIN(TestPrinterDialog)
#include "test_printer_dialog.moc"
