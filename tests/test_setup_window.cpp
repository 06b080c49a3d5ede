/*
 * Drives the setup window Form2 through its widgets and checks what it shows, enables, reports and
 * leaves behind. Most tests build their own SetupFixture, which supplies the window, a program
 * folder and a record of the message boxes, so they share no state. Control mostly enters at Dir1:
 * a folder chosen there reaches File1 and Label3 and decides whether Command1 (archive A) or
 * Command3 (archive B) is enabled. The last test opens the window from the main window's menu
 * instead, where it runs modally and has to be driven by a timer.
 */
#include "support/editor_fixture.h"
#include "support/gui_driver.h"
#include "support/setup_fixture.h"

#include "platform/dir_list_box.h"
#include "platform/file_list_box.h"
#include "platform/image_box.h"
#include "tile_library_setup/form2.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// The setup window as it opens, its folder browser, and how it closes.
class TestSetupWindow : public QObject {
    Q_OBJECT
private slots:
    void windowAsOpened();
    // Qt Test calls the slot ending in _data first and then runs its namesake once per row, so the
    // two names must keep matching.
    void texts_data();
    void texts();
    void loadButtons_data();
    void loadButtons();
    void folderTreeByDoubleClick();
    void unreadableFolder_data();
    void unreadableFolder();
    void closeAfterUnsavedEdits();
    void openedFromMenuEachTimeAfresh();
};

void TestSetupWindow::windowAsOpened()
{
    SetupFixture fx;
    Form2& s = *fx.setup;
    QVERIFY(showOnScreen(s));

    QCOMPARE(s.windowTitle(), QStringLiteral("Pavimo Setup Immagini"));
    QCOMPARE(s.geometry(), QRect(163, 93, 707, 578));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    QCOMPARE(s.minimumSize(), s.maximumSize());
    QVERIFY(!(s.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(s.windowFlags() & Qt::WindowMaximizeButtonHint));

    // Places inside frames count from the frame's corner.
    QCOMPARE(s.Dir1->geometry(), QRect(8, 8, 161, 231));
    QCOMPARE(s.Text1[3]->geometry(), QRect(512, 120, 41, 19));
    QCOMPARE(s.Text1[3]->parentWidget(), s.Frame3);
    QCOMPARE(s.Image3[5]->geometry().topLeft(), QPoint(336, 64));
    QCOMPARE(s.Command2[1]->geometry(), QRect(208, 40, 41, 17));
    QCOMPARE(s.Label14[1]->geometry(), QRect(8, 264, 425, 25));
    QCOMPARE(s.Command4->parentWidget(), s.Frame3);
    QCOMPARE(s.Command1->parentWidget(), s.Frame1);

    // StartSetup has shown the archive root.
    const QString root = QDir::cleanPath(fx.path(QStringLiteral("BMP")));
    // Folders are compared as text, which is why the expected root went through cleanPath: a
    // doubled or trailing slash would make the same folder look different.
    QCOMPARE(s.Dir1->path(), root);
    QCOMPARE(s.File1->path(), root);
    QCOMPARE(s.Label3->text(), root);
    QCOMPARE(s.Label2->text(), QStringLiteral("0"));
    QCOMPARE(s.ArchiveKind, int16_t(0));
    QCOMPARE(s.ImageCount, int16_t(0));
    QVERIFY(!s.Command1->isEnabled());
    QVERIFY(!s.Command3->isEnabled());
    QVERIFY(!s.Command4->isEnabled());
    // isHidden() tells whether the button itself was hidden; isVisible() would also be false
    // because of a hidden parent and so prove less.
    QVERIFY(s.Command2[0]->isHidden());
    QVERIFY(s.Command2[1]->isHidden());
    for (int k = 0; k < 10; ++k) {
        QCOMPARE(startText(s, k), QString());
        QCOMPARE(endText(s, k), QString());
    }
    // The tree: the root's ancestors, the root (highlighted), then its two archive folders.
    const int here = s.Dir1->currentRow();
    // Rows count from 0. With the root at row 4, say, there are 4 ancestors, the root and 2
    // archive folders, 7 entries in all, which is here + 3.
    QCOMPARE(folderOfEntry(*s.Dir1, here), root);
    QCOMPARE(s.Dir1->count(), here + 3);
    QCOMPARE(s.Dir1->item(here + 1)->text(), QStringLiteral("archivio_A1"));
    QCOMPARE(s.Dir1->item(here + 2)->text(), QStringLiteral("archivio_B1"));
    QCOMPARE(folderOfEntry(*s.Dir1, 0), QStringLiteral("/"));
}

void TestSetupWindow::texts_data()
{
    // The widget's object name, by which texts() finds it; members of an array carry their index
    // in brackets, so Command2(0) is Command2[0].
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("Dir1") << "Dir1" << "" << "doppio click apre e seleziona";
    QTest::newRow("File1") << "File1" << "" << "Seleziona l'immagine da visualizzare";
    QTest::newRow("Frame1") << "Frame1" << "Carica Immagini in una ImageList " << "";
    QTest::newRow("Command1") << "Command1" << "Carica ImageList1  ARCHIVIO    SOLIDI - A" << "";
    QTest::newRow("Image2") << "Image2" << "" << "Immagini della ImageList (click per scorrere)";
    QTest::newRow("Label2") << "Label2" << "0" << "totale immagini inserite ";
    QTest::newRow("Command3") << "Command3" << "Carica ImageList2    ARCHIVIO TRASPARENTI  B" << "";
    QTest::newRow("Label1") << "Label1" << "" << "Codice immagine nel file (e' diverso dall'indice delle immagini)";
    QTest::newRow("Label10") << "Label10" << "di" << "";
    QTest::newRow("Label8") << "Label8"
                            << "ATT: Se state caricando una lista gia' collaudata non c'e' bisogno di modificare gli "
                               "indici, potete chiudere e passare direttamente alla tavola grafica. "
                            << "";
    QTest::newRow("Command5") << "Command5" << "Chiudi senza salvare indici" << "";
    // The star makes texts() skip the text and compare the tooltip alone: this label holds the
    // current folder, which windowAsOpened() checks.
    QTest::newRow("Label3") << "Label3" << "*" << "PathName";
    QTest::newRow("Frame3") << "Frame3" << "Selezione Indici della TipoList" << "";
    QTest::newRow("Label13") << "Label13"
                             << "Fate scorrere la lista  immagini per visionare gli indici ed inserite i numeri negli "
                                "spazi relativi . "
                             << "";
    QTest::newRow("Command2(0)") << "Command2(0)" << "<" << "";
    QTest::newRow("Command2(1)") << "Command2(1)" << ">" << "";
    QTest::newRow("Label9") << "Label9"
                            << "L'indice della TIPOLIST e' il numero che identifica dove nella lista di immagini "
                               "inizia una serie di immagini.  E' il numero che indica la prima COLLINA, o Il primo "
                               "FIUME o il primo BOSCO RADO o il primo SIMBOLO. Tutti i codice devono essere "
                               "assegnati in ordine crescente e l'ultimo codice non puo' essere maggiore del totale "
                               "delle immagini inserite. Inserire nella colonna START l'indice di inizio TIPOLIST, La "
                               "colonna END si aggiorna di conseguenza. Salvare i dati  inseriri."
                            << "";
    QTest::newRow("Label12") << "Label12" << "IndiceTipo: START   END" << "";
    QTest::newRow("Label7(0)") << "Label7(0)" << "Indice  0" << "";
    QTest::newRow("Label7(9)") << "Label7(9)" << "Indice  9" << "";
    QTest::newRow("Command4") << "Command4" << "Salva Indici TipoList" << "";
}

void TestSetupWindow::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    SetupFixture fx;
    Form2& s = *fx.setup;
    // The search goes down through the frames as well, so controls inside Frame1 or Frame3 are
    // found by name alone. A misspelt name gives null and must stop the row before the pointer is
    // used.
    QWidget* w = s.findChild<QWidget*>(name);
    QVERIFY2(w, qPrintable(name));
    // Stays empty for widgets that are none of the three kinds below, such as the list boxes and
    // Image2; their rows expect an empty text.
    QString shown;
    if (auto* label = qobject_cast<QLabel*>(w))
        shown = label->text();
    else if (auto* button = qobject_cast<QPushButton*>(w))
        shown = button->text();
    else if (auto* frame = qobject_cast<QGroupBox*>(w))
        shown = frame->title();
    if (text != u"*")
        QCOMPARE(shown, text);
    QCOMPARE(w->toolTip(), toolTip);
}

namespace {

// The text told when a folder bearing an archive letter is too large to be loaded.
QString tooManyEntries(const QString& folder, int entries)
{
    // The whole message is compared, so a change of wording in the program has to be repeated
    // here.
    return QStringLiteral("La cartella %1 contiene %2 file, ma un archivio si carica da una cartella che ne contiene al "
                          "massimo 32767: i pulsanti di caricamento restano disattivati.\n\nSpostate le immagini "
                          "dell'archivio in una cartella con meno file.")
        .arg(QDir::toNativeSeparators(folder))
        .arg(entries);
}

}  // namespace

void TestSetupWindow::loadButtons_data()
{
    QTest::addColumn<QString>("folder");  // under a temporary root; "/" for the root of the file system
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("aEnabled");
    QTest::addColumn<bool>("bEnabled");
    // A button is enabled when a capital A or B stands just before the last character of the
    // folder name and the folder has at least 3 entries. The pairs with 2 entries pin that lower
    // limit.
    QTest::newRow("A, 3 entries") << "archivio_A1" << 3 << true << false;
    QTest::newRow("A, 2 entries") << "archivio_A1" << 2 << false << false;
    QTest::newRow("B, 40 entries") << "tiles_B7" << 40 << false << true;
    QTest::newRow("B, 2 entries") << "tiles_B7" << 2 << false << false;
    QTest::newRow("lower-case a") << "archivio_a1" << 5 << false << false;
    QTest::newRow("lower-case b") << "tiles_b7" << 5 << false << false;
    // Here the next-to-last character is the digit 1, so the A at the end does not count.
    QTest::newRow("letter last") << "archivio_1A" << 5 << false << false;
    QTest::newRow("no letter") << "x" << 5 << false << false;
    // A path of a single character has nothing before its last one; the row shows that such a path
    // is accepted and enables neither button.
    QTest::newRow("root of the file system") << "/" << 0 << false << false;
    // One more than the largest 16-bit signed value, 32767. The name would qualify for archive A,
    // so the size alone keeps the button disabled.
    QTest::newRow("more than 32767 entries") << "huge_A1" << 32768 << false << false;
}

void TestSetupWindow::loadButtons()
{
    QFETCH(QString, folder);
    QFETCH(int, entries);
    QFETCH(bool, aEnabled);
    QFETCH(bool, bEnabled);
    SetupFixture fx;
    Form2& s = *fx.setup;
    QTemporaryDir root;
    QString path = folder;
    if (folder != u"/") {
        path = root.filePath(folder);
        QDir().mkpath(path);
        for (int i = 0; i < entries; ++i) {
            // Empty text files are enough: the count checked below takes in files of any name, not
            // just pictures. Each file is closed when f goes out of scope.
            QFile f(QStringLiteral("%1/f%2.txt").arg(path).arg(i));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Neither subfolders nor hidden files count as entries.
        QDir().mkpath(path + QStringLiteral("/sub1"));
        writeText(path + QStringLiteral("/.hidden"), "x");
    }
    // Setting the path from code has the same effects as a double click, and they are complete
    // when the call returns: the checks follow without running the event loop.
    s.Dir1->setPath(path);
    QCOMPARE(s.Label3->text(), s.File1->path());
    QCOMPARE(s.Command1->isEnabled(), aEnabled);
    QCOMPARE(s.Command3->isEnabled(), bEnabled);
    // What the root of the file system holds differs between machines, so its count is left
    // unchecked.
    if (folder != u"/")
        QCOMPARE(s.File1->listCount(), entries);
    // Only a folder too large to load says why its button stays disabled.
    QStringList told;
    for (const ScriptedDialog::Message& message : fx.dialogs.messages)
        told << message.text;
    // Comparing whole lists also catches a message told twice, and one told for a folder that is
    // merely too small or lacks the letter.
    QCOMPARE(told, entries > 32767 ? QStringList{tooManyEntries(path, entries)} : QStringList{});
}

void TestSetupWindow::folderTreeByDoubleClick()
{
    SetupFixture fx;
    Form2& s = *fx.setup;
    QVERIFY(showOnScreen(s));
    const QString root = s.Dir1->path();
    const int archiveRow = s.Dir1->currentRow() + 1;
    // visualItemRect() gives viewport coordinates, so the clicks below are sent to the viewport
    // and not to the list box itself.
    const QRect entry = s.Dir1->visualItemRect(s.Dir1->item(archiveRow));

    // A single click only highlights.
    QSignalSpy changes(s.Dir1, &DirListBox::changed);
    QTest::mouseClick(s.Dir1->viewport(), Qt::LeftButton, {}, entry.center());
    QCOMPARE(s.Dir1->currentRow(), archiveRow);
    // The highlight may move without the folder changing; code that needs the open folder has to
    // ask path(), not currentRow().
    QCOMPARE(changes.count(), 0);
    QCOMPARE(s.Dir1->path(), root);

    doubleClick(s.Dir1->viewport(), entry.center());
    const QString archive = root + QStringLiteral("/archivio_A1");
    QCOMPARE(changes.count(), 1);
    QCOMPARE(s.Dir1->path(), archive);
    QCOMPARE(s.File1->path(), archive);
    QCOMPARE(s.Label3->text(), archive);
    // The count fits the 120 pictures of archive A plus its two index files, indiceliststart.txt
    // and indicelistend.txt.
    QCOMPARE(s.File1->listCount(), 122);
    QVERIFY(s.Command1->isEnabled());
    // The opened folder stands highlighted, last: it has no subfolders.
    QCOMPARE(folderOfEntry(*s.Dir1, s.Dir1->currentRow()), archive);
    QCOMPARE(s.Dir1->count(), s.Dir1->currentRow() + 1);

    // Up again through the parent's entry.
    const int parentRow = s.Dir1->currentRow() - 1;
    // The tree was rebuilt when the archive opened, so the position is worked out anew; the
    // rectangle taken earlier belongs to the old rows.
    doubleClick(s.Dir1->viewport(), s.Dir1->visualItemRect(s.Dir1->item(parentRow)).center());
    QCOMPARE(s.Dir1->path(), root);
    QVERIFY(!s.Command1->isEnabled());

    // Setting the folder shown raises nothing.
    s.Dir1->setPath(root + u'/');
    // Two changes so far, one down and one up. The trailing slash names the folder already open,
    // so the count must not reach 3.
    QCOMPARE(changes.count(), 2);
}

void TestSetupWindow::unreadableFolder_data()
{
    QTest::addColumn<bool>("fileInItsPlace");
    QTest::addColumn<QString>("cause");
    // The two rows differ in the cause given inside the message; the rest of the outcome is the
    // same.
    QTest::newRow("vanished") << false << "la cartella non esiste";
    QTest::newRow("a file in its place") << true << "non è una cartella";
}

void TestSetupWindow::unreadableFolder()
{
    QFETCH(bool, fileInItsPlace);
    QFETCH(QString, cause);
    SetupFixture fx;
    QTemporaryDir root;
    const QString folder = writeArchiveA(root.filePath(QStringLiteral("archivio_A1")), 3);
    Form2& s = *fx.setup;
    // The parent is opened while the folder still exists, so the folder disappears only after the
    // tree has been read, as can happen while the window is open.
    s.Dir1->setPath(root.path());
    QVERIFY(QDir(folder).removeRecursively());
    if (fileInItsPlace)
        writeText(folder, "x");
    s.Dir1->setPath(folder);
    QCOMPARE(s.File1->listCount(), 0);
    QVERIFY(!s.Command1->isEnabled());
    // Checked before messages[0] is read, since a failure here leaves the test and avoids indexing
    // an empty list.
    QCOMPARE(fx.dialogs.messages.size(), 1);
    QCOMPARE(fx.dialogs.messages[0].text,
             QStringLiteral("Impossibile leggere la cartella %1: %2.\n\nL'elenco dei file resta vuoto e da questa "
                            "cartella non si può caricare nessun archivio.")
                 .arg(QDir::toNativeSeparators(folder), cause));
    QCOMPARE(fx.dialogs.messages[0].title, QStringLiteral("Pavimo Setup Immagini"));
}

void TestSetupWindow::closeAfterUnsavedEdits()
{
    SetupFixture fx;
    const QString folder = fx.path(QStringLiteral("BMP/archivio_A1"));
    // Both index files are read before the window is used, so that any write, even by loading,
    // would show in the comparison at the end.
    const QByteArray start = readBytes(folder + QStringLiteral("/indiceliststart.txt"));
    const QByteArray end = readBytes(folder + QStringLiteral("/indicelistend.txt"));
    Form2& s = *fx.setup;
    QVERIFY(showOnScreen(s));
    loadArchiveA(s, folder);
    // A copy, not a reference: it has to keep the values as loaded while the edits are made.
    const TipoList loaded = fx.module.TipoListA;
    typeInto(s.Text1[4], QStringLiteral("2"));
    doubleClick(s.Text1[7]);

    QTest::mouseClick(s.Command5, Qt::LeftButton);
    QVERIFY(!s.isVisible());
    // Rejected is also the result a dialog has before it is closed, so the visibility check above
    // is what proves the closing.
    QCOMPARE(s.result(), int(QDialog::Rejected));
    QCOMPARE(fx.module.TipoListA, loaded);
    QCOMPARE(readBytes(folder + QStringLiteral("/indiceliststart.txt")), start);
    QCOMPARE(readBytes(folder + QStringLiteral("/indicelistend.txt")), end);
    QCOMPARE(fx.module.ActiveArchive, int16_t(0));
    // Closing without saving drops the index edits but not the pictures: the 120 images loaded
    // stay in the main window's list.
    QCOMPARE(fx.form->ImageList1.Count(), int16_t(120));
}

void TestSetupWindow::openedFromMenuEachTimeAfresh()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QList<QString> counts;
    QList<bool> modal;
    int openings = 0;
    // A std::function, so that the lambda can name itself when it sets the next timer. It works on
    // the locals by reference, which is sound because trigger() below returns only after the
    // window has closed.
    std::function<void()> drive = [&] {
        auto* s = qobject_cast<Form2*>(QApplication::activeModalWidget());
        // The timer may fire before the window has become the active modal one; it then tries
        // again every 10 ms.
        if (!s) {
            QTimer::singleShot(10, drive);
            return;
        }
        ++openings;
        counts << s->Label2->text();
        modal << (s->isModal() && s->parentWidget() == &f);
        // The first opening leaves as much behind as it can, loaded pictures and an unsaved edit;
        // the second merely looks and closes.
        if (openings == 1) {
            loadArchiveA(*s, fx.path(QStringLiteral("BMP/archivio_A1")));
            typeInto(s->Text1[5], QStringLiteral("3"));
            QTest::mouseClick(s->Command5, Qt::LeftButton);
        } else {
            s->close();
        }
    };
    for (int opening = 0; opening < 2; ++opening) {
        // Must be set before trigger(), which blocks in the window's own event loop; set
        // afterwards, nothing would ever close the window.
        QTimer::singleShot(0, drive);
        f.mnstuplistaimmagini->trigger();
        // The window must be destroyed, not just hidden, or its old contents could come back at
        // the next opening.
        QVERIFY(f.findChildren<Form2*>().isEmpty());
    }
    QCOMPARE(openings, 2);
    QCOMPARE(modal, (QList<bool>{true, true}));
    // Nothing of the first opening survives into the second.
    QCOMPARE(counts, (QList<QString>{"0", "0"}));
}

// Supplies main() with a QApplication. The class is declared in a .cpp file, so the moc output has
// to be included after it for Q_OBJECT to link.
QTEST_MAIN(TestSetupWindow)
#include "test_setup_window.moc"
