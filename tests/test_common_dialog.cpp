/*
 * Tests both implementations of the common-dialog interface. For the Qt one it checks how filter
 * strings are translated, what the translated filters show in a real file dialog, and how a
 * message text is displayed. For the scripted one it checks that prepared answers come back in
 * order and that each request is recorded for later inspection.
 */
#include "support/scripted_dialog.h"

#include "platform/common_dialog.h"

#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

// The common-dialog interface: the Qt dialogs' file filters and the scripted stand-in for tests.
class TestCommonDialog : public QObject {
    Q_OBJECT
private slots:
    void nameFilters_data();
    void nameFilters();
    void filtersMatchAsTheyDoOnTheHomePlatform();
    void scriptedFileDialogs();
    void scriptedPrinterColourAndMessages();
    void messageShowsAFileNameAsItIsSpelled();
};

void TestCommonDialog::nameFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    // Descriptions and patterns alternate between the bars. "*.*" becomes "*", since Qt would
    // otherwise demand a dot in the name. Qt reads the patterns from the last parentheses, so "
    // (*)" is added after "(*.*)", while "(*.bmp)" already says the right thing and stays as it
    // is.
    QTest::newRow("map picture") << "Image Files(*.bmp)|*.bmp|All Files(*.*)|*.*"
                                 << QStringList{"Image Files(*.bmp)", "All Files(*.*) (*)"};
    QTest::newRow("description without patterns") << "Bitmap|*.bmp;*.dib" << QStringList{"Bitmap (*.bmp *.dib)"};
    QTest::newRow("description with its patterns") << "Testo (*.txt)|*.txt" << QStringList{"Testo (*.txt)"};
    QTest::newRow("empty pattern") << "Tutto|" << QStringList{"Tutto (*)"};
    // "B" has no pattern to pair with, so it is dropped.
    QTest::newRow("no pattern after the last description") << "A|*.a|B" << QStringList{"A (*.a)"};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestCommonDialog::nameFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(QtCommonDialog::nameFilters(filter), expected);
}

void TestCommonDialog::filtersMatchAsTheyDoOnTheHomePlatform()
{
    // "*.bmp" takes names in any case and "*.*" every file, as the home platform's dialogs do.
    QTemporaryDir dir;
    // "B.BMP" tests the letter case. "xbmp" has no dot, so the first filter must reject it and the
    // second must accept it.
    for (const char* name : {"a.bmp", "B.BMP", "xbmp", "notes.txt"}) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QStringList filters = QtCommonDialog::nameFilters("Image Files(*.bmp)|*.bmp|All Files(*.*)|*.*");
    QFileDialog dialog;
    // The file system model searched for below belongs to Qt's own dialog; a native one would not
    // have it.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setDirectory(dir.path());
    dialog.setNameFilters(filters);
    auto* model = dialog.findChild<QFileSystemModel*>();
    QVERIFY(model);
    // Names that fail the filter may stay in the model as disabled entries, so only enabled files
    // count as shown. The sort is by character code, which puts "B.BMP" before "a.bmp".
    const auto shown = [&] {
        QStringList names;
        const QModelIndex root = model->index(dir.path());
        for (int i = 0; i < model->rowCount(root); ++i) {
            const QModelIndex index = model->index(i, 0, root);
            if (!model->isDir(index) && (model->flags(index) & Qt::ItemIsEnabled))
                names << model->fileName(index);
        }
        names.sort();
        return names;
    };
    dialog.selectNameFilter(filters[0]);
    // The model reads the folder in the background, so the comparison is retried until the list is
    // complete.
    QTRY_COMPARE(shown(), (QStringList{"B.BMP", "a.bmp"}));
    dialog.selectNameFilter(filters[1]);
    QTRY_COMPARE(shown(), (QStringList{"B.BMP", "a.bmp", "notes.txt", "xbmp"}));
}

void TestCommonDialog::scriptedFileDialogs()
{
    ScriptedDialog d;
    CommonDialog& dialogs = d;
    // Answers are used up from the front, and a nullopt stands for a cancelled dialog.
    d.openAnswers = {QStringLiteral("/maps/a.bmp"), std::nullopt};
    d.saveAnswers = {QStringLiteral("/maps/b.bmp")};
    const CommonDialog::FileSettings settings{QStringLiteral("/maps"), QStringLiteral("x.bmp"),
                                              QStringLiteral("Image Files(*.bmp)|*.bmp"),
                                              CommonDialog::PathMustExist};

    QCOMPARE(dialogs.showOpen(nullptr, settings), std::optional<QString>(QStringLiteral("/maps/a.bmp")));
    QCOMPARE(dialogs.showOpen(nullptr, settings), std::optional<QString>());
    QCOMPARE(dialogs.showOpen(nullptr, settings), std::optional<QString>());  // an empty queue cancels
    // Cancelled calls are recorded too: two answers were queued, but three requests are kept.
    QCOMPARE(d.openShown.size(), 3);
    QCOMPARE(d.openShown[0].initialFolder, QStringLiteral("/maps"));
    QCOMPARE(d.openShown[0].fileName, QStringLiteral("x.bmp"));
    QCOMPARE(d.openShown[0].filter, QStringLiteral("Image Files(*.bmp)|*.bmp"));
    QCOMPARE(d.openShown[0].flags, CommonDialog::PathMustExist);

    QCOMPARE(dialogs.showSave(nullptr, settings), std::optional<QString>(QStringLiteral("/maps/b.bmp")));
    QCOMPARE(dialogs.showSave(nullptr, settings), std::optional<QString>());
    QCOMPARE(d.saveShown.size(), 2);
    QVERIFY(d.openAnswers.isEmpty() && d.saveAnswers.isEmpty());
}

void TestCommonDialog::scriptedPrinterColourAndMessages()
{
    ScriptedDialog d;
    CommonDialog& dialogs = d;
    QPrinter printer;
    QVERIFY(!dialogs.showPrinter(nullptr, printer, CommonDialog::NoSelection));  // unset: cancel
    int asked = 0;
    d.printerAnswer = [&](QPrinter&) { ++asked; return true; };
    QVERIFY(dialogs.showPrinter(nullptr, printer, CommonDialog::NoPageNums | CommonDialog::HidePrintToFile));
    QCOMPARE(asked, 1);
    // The first call is listed as well, although no answer was set for it.
    QCOMPARE(d.printerFlagsShown,
             (QList<int>{CommonDialog::NoSelection, CommonDialog::NoPageNums | CommonDialog::HidePrintToFile}));

    d.colour = QColor(12, 34, 56);
    QCOMPARE(dialogs.showColor(nullptr), QColor(12, 34, 56));
    // Unlike the file answers, the colour is not used up and serves each call.
    QCOMPARE(dialogs.showColor(nullptr), QColor(12, 34, 56));
    QCOMPARE(d.colourShown, 2);

    dialogs.messageBox(nullptr, QStringLiteral("Manca il file"), QStringLiteral("PAVIMO_pro"),
                       CommonDialog::Icon::Warning);
    QCOMPARE(d.messages.size(), 1);
    QCOMPARE(d.messages[0].text, QStringLiteral("Manca il file"));
    QCOMPARE(d.messages[0].title, QStringLiteral("PAVIMO_pro"));
    QVERIFY(d.messages[0].icon == CommonDialog::Icon::Warning);
}

void TestCommonDialog::messageShowsAFileNameAsItIsSpelled()
{
    const QString text = QStringLiteral("Impossibile aprire <b>a</b>.bmp");
    QtCommonDialog dialogs;
    int shownWidth = -1;
    int literalWidth = 0;
    // messageBox blocks in its own event loop, so the probe must be queued beforehand; it runs
    // once the box is up. If it finds no box or label, the widths stay at -1 and 0 and the final
    // check fails.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Qt gives the label that holds the message text this object name.
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            shownWidth = label->sizeHint().width();
            literalWidth = label->fontMetrics().horizontalAdvance(text);
        }
        // Closing the box ends the modal loop and lets messageBox return.
        box->accept();
    });
    dialogs.messageBox(nullptr, text, QStringLiteral("PAVIMO_pro"), CommonDialog::Icon::Warning);
    // Read as markup, the text would show as a bold "a.bmp", far narrower than the name as spelled.
    QVERIFY(shownWidth >= literalWidth);
}

QTEST_MAIN(TestCommonDialog)
#include "test_common_dialog.moc"
