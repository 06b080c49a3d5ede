#include "support/editor_fixture.h"
#include "support/gui_driver.h"

#include "platform/dir_list_box.h"
#include "platform/file_list_box.h"
#include "platform/image_box.h"
#include "platform/number_file.h"
#include "tile_library_setup/form2.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QClipboard>
#include <QtTest>

namespace {

// A tile picture that tells tile n apart from the others.
QImage tile(int n)
{
    QImage image(49, 41, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((n * 37) % 360, 220, 120 + (n * 13) % 120));
    return image;
}

QRgb colourOf(int n)
{
    return tile(n).pixel(0, 0);
}

void writeTile(const QString& path, int n)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(tile(n).save(path, "BMP"));
}

QByteArray numbers(const QList<int>& values)
{
    QByteArray out;
    for (int v : values)
        out += QByteArray::number(v) + "\r\n";
    return out;
}

// An archive-A folder of `count` tiles t01.bmp.. with START 1, 3, 5, ... and END 2, 4, 6, ...
QString writeArchiveA(const QString& folder, int count)
{
    for (int n = 1; n <= count; ++n)
        writeTile(QStringLiteral("%1/t%2.bmp").arg(folder).arg(n, 2, 10, QChar(u'0')), n);
    QList<int> starts, ends;
    for (int t = 0; t < 10; ++t) {
        starts << qMin(1 + 2 * t, count);
        ends << qMin(2 + 2 * t, count);
    }
    writeText(folder + QStringLiteral("/indiceliststart.txt"), numbers(starts));
    writeText(folder + QStringLiteral("/indicelistend.txt"), numbers(ends));
    return folder;
}

QString startText(const Form2& s, int k)
{
    return s.Text1[k]->text();
}

QString endText(const Form2& s, int k)
{
    return s.Label11[k]->text();
}

void clickFileEntry(Form2& s, const QString& name)
{
    const QList<QListWidgetItem*> found = s.File1->findItems(name, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    s.File1->scrollToItem(found[0]);
    QTest::mouseClick(s.File1->viewport(), Qt::LeftButton, {}, s.File1->visualItemRect(found[0]).center());
}

// Types into a START field the way a user does: the field's text selected, then the keys.
void typeInto(QLineEdit* box, const QString& keys, bool replace = true)
{
    if (replace)
        box->selectAll();
    else
        box->end(false);
    QTest::keyClicks(box, keys);
}

TipoList tipoOf(const QList<int>& starts, const QList<int>& ends)
{
    TipoList t{};
    for (int i = 1; i <= 10; ++i) {
        t[i][1] = int16_t(starts[i - 1]);
        t[i][2] = int16_t(ends[i - 1]);
    }
    return t;
}

// The lines of the one message a load showed of what it could not read; nothing when it showed none.
QStringList loadReport(const EditorFixture& fx)
{
    if (fx.dialogs.messages.size() != 1)
        return fx.dialogs.messages.isEmpty() ? QStringList{} : QStringList{QStringLiteral("more than one message")};
    const QString text = fx.dialogs.messages[0].text;
    const QString head = QStringLiteral("Alcuni dati non sono stati letti nel caricamento:\n\n");
    const QString tail = QStringLiteral("\n\nL'archivio è stato caricato con i valori che si sono potuti leggere: al "
                                        "posto di un file senza immagine c'è una croce rossa, e gli indici non letti valgono 0.");
    if (!text.startsWith(head) || !text.endsWith(tail) || fx.dialogs.messages[0].title != u"Pavimo Setup Immagini")
        return {QStringLiteral("unexpected message: ") + text};
    return text.mid(head.size(), text.size() - head.size() - tail.size()).split(u'\n');
}

}  // namespace

// The setup window, driven through its own controls.
class TestSetupWindow : public QObject {
    Q_OBJECT
private slots:
    void windowAsOpened();
    void texts_data();
    void texts();
    void loadButtons_data();
    void loadButtons();
    void folderTreeByDoubleClick();
    void loadMixedFolder();
    void fileNamesShowAsSpelled();
    void placeholderTakesTheArchiveSize();
    void loadMissingAndShortIndexFiles();
    void loadWithoutTileBitmaps();
    void loadFromVanishedFolder();
    void unreadableFolder_data();
    void unreadableFolder();
    void typeIcons_data();
    void typeIcons();
    void loadSwitchesMainWindowArchive();
    void loadShowsHourglassWithoutEventLoop();
    void folderChangeAfterLoad();
    void startFieldsBeforeLoad();
    void startFieldRules();
    void doubleClicks();
    void keyFilter();
    void saveReplacesEmptyValues();
    void saveArchiveB();
    void indexFileOfTwoSpellings();
    void saveFailure_data();
    void saveFailure();
    void closeAfterUnsavedEdits();
    void thumbnailStrip();
    void stepPreview();
    void stepPreviewAfterFolderChange();
    void previewsReadArchiveB();
    void roundTripToMainWindow();
    void openedFromMenuEachTimeAfresh();
};

void TestSetupWindow::windowAsOpened()
{
    EditorFixture fx;
    Form2 s(*fx.form, fx.module, fx.form.get());
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));

    QCOMPARE(s.windowTitle(), QStringLiteral("Pavimo Setup Immagini"));
    QCOMPARE(s.geometry(), QRect(163, 93, 707, 578));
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
    QCOMPARE(s.Dir1->path(), root);
    QCOMPARE(s.File1->path(), root);
    QCOMPARE(s.Label3->text(), root);
    QCOMPARE(s.Label2->text(), QStringLiteral("0"));
    QCOMPARE(s.ArchiveKind, int16_t(0));
    QCOMPARE(s.ImageCount, int16_t(0));
    QVERIFY(!s.Command1->isEnabled());
    QVERIFY(!s.Command3->isEnabled());
    QVERIFY(!s.Command4->isEnabled());
    QVERIFY(s.Command2[0]->isHidden());
    QVERIFY(s.Command2[1]->isHidden());
    for (int k = 0; k < 10; ++k) {
        QCOMPARE(startText(s, k), QString());
        QCOMPARE(endText(s, k), QString());
    }
    // The tree: the root's ancestors, the root, then its two archive folders.
    const int here = s.Dir1->currentFolderRow();
    QCOMPARE(s.Dir1->entryPath(here), root);
    QCOMPARE(s.Dir1->count(), here + 3);
    QCOMPARE(s.Dir1->item(here + 1)->text(), QStringLiteral("archivio_A1"));
    QCOMPARE(s.Dir1->item(here + 2)->text(), QStringLiteral("archivio_B1"));
    QCOMPARE(s.Dir1->entryPath(0), QStringLiteral("/"));
}

void TestSetupWindow::texts_data()
{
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
    EditorFixture fx;
    Form2 s(*fx.form, fx.module, fx.form.get());
    QWidget* w = s.findChild<QWidget*>(name);
    QVERIFY2(w, qPrintable(name));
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

void TestSetupWindow::loadButtons_data()
{
    QTest::addColumn<QString>("folder");  // under a temporary root; "/" for the root of the file system
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("aEnabled");
    QTest::addColumn<bool>("bEnabled");
    QTest::newRow("A, 3 entries") << "archivio_A1" << 3 << true << false;
    QTest::newRow("A, 2 entries") << "archivio_A1" << 2 << false << false;
    QTest::newRow("B, 40 entries") << "tiles_B7" << 40 << false << true;
    QTest::newRow("B, 2 entries") << "tiles_B7" << 2 << false << false;
    QTest::newRow("lower-case a") << "archivio_a1" << 5 << false << false;
    QTest::newRow("lower-case b") << "tiles_b7" << 5 << false << false;
    QTest::newRow("letter last") << "archivio_1A" << 5 << false << false;
    QTest::newRow("no letter") << "x" << 5 << false << false;
    QTest::newRow("root of the file system") << "/" << 0 << false << false;
    QTest::newRow("more than 32767 entries") << "huge_A1" << 32768 << false << false;
}

// The text told when a folder bearing an archive letter is too large to be loaded.
QString tooManyEntries(const QString& folder, int entries)
{
    return QStringLiteral("La cartella %1 contiene %2 file, ma un archivio si carica da una cartella che ne contiene al "
                          "massimo 32767: i pulsanti di caricamento restano disattivati.\n\nSpostate le immagini "
                          "dell'archivio in una cartella con meno file.")
        .arg(QDir::toNativeSeparators(folder))
        .arg(entries);
}

void TestSetupWindow::loadButtons()
{
    QFETCH(QString, folder);
    QFETCH(int, entries);
    QFETCH(bool, aEnabled);
    QFETCH(bool, bEnabled);
    EditorFixture fx;
    Form2 s(*fx.form, fx.module, fx.form.get());
    QTemporaryDir root;
    QString path = folder;
    if (folder != u"/") {
        path = root.filePath(folder);
        QDir().mkpath(path);
        for (int i = 0; i < entries; ++i) {
            QFile f(QStringLiteral("%1/f%2.txt").arg(path).arg(i));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Neither subfolders nor hidden files count as entries.
        QDir().mkpath(path + QStringLiteral("/sub1"));
        writeText(path + QStringLiteral("/.hidden"), "x");
    }
    s.Dir1->setPath(path);
    QCOMPARE(s.Label3->text(), s.File1->path());
    QCOMPARE(s.Command1->isEnabled(), aEnabled);
    QCOMPARE(s.Command3->isEnabled(), bEnabled);
    if (folder != u"/")
        QCOMPARE(s.File1->listCount(), entries);
    // Only a folder too large to load says why its button stays disabled.
    QStringList told;
    for (const ScriptedDialog::Message& message : fx.dialogs.messages)
        told << message.text;
    QCOMPARE(told, entries > 32767 ? QStringList{tooManyEntries(path, entries)} : QStringList{});
}

void TestSetupWindow::folderTreeByDoubleClick()
{
    EditorFixture fx;
    Form2 s(*fx.form, fx.module, fx.form.get());
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    const QString root = s.Dir1->path();
    const int archiveRow = s.Dir1->currentFolderRow() + 1;
    const QRect entry = s.Dir1->visualItemRect(s.Dir1->item(archiveRow));

    // A single click only highlights.
    QSignalSpy changes(s.Dir1, &DirListBox::changed);
    QTest::mouseClick(s.Dir1->viewport(), Qt::LeftButton, {}, entry.center());
    QCOMPARE(s.Dir1->currentRow(), archiveRow);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(s.Dir1->path(), root);

    doubleClick(s.Dir1->viewport(), entry.center());
    const QString archive = root + QStringLiteral("/archivio_A1");
    QCOMPARE(changes.count(), 1);
    QCOMPARE(s.Dir1->path(), archive);
    QCOMPARE(s.File1->path(), archive);
    QCOMPARE(s.Label3->text(), archive);
    QCOMPARE(s.File1->listCount(), 122);
    QVERIFY(s.Command1->isEnabled());
    QCOMPARE(s.Dir1->entryPath(s.Dir1->currentFolderRow()), archive);
    QCOMPARE(s.Dir1->count(), s.Dir1->currentFolderRow() + 1);  // no subfolders

    // Up again through the parent's entry.
    const int parentRow = s.Dir1->currentFolderRow() - 1;
    doubleClick(s.Dir1->viewport(), s.Dir1->visualItemRect(s.Dir1->item(parentRow)).center());
    QCOMPARE(s.Dir1->path(), root);
    QVERIFY(!s.Command1->isEnabled());

    // Setting the folder shown raises nothing.
    s.Dir1->setPath(root + u'/');
    QCOMPARE(changes.count(), 2);
}

void TestSetupWindow::loadMixedFolder()
{
    EditorFixture fx;
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("archivio_A1"));
    writeTile(folder + QStringLiteral("/a.bmp"), 1);
    writeText(folder + QStringLiteral("/b.txt"), "not a picture");
    writeTile(folder + QStringLiteral("/c.BMP"), 2);
    writeTile(folder + QStringLiteral("/d.Bmp"), 3);
    writeText(folder + QStringLiteral("/e.bmp"), "a tile name, no picture");
    writeText(folder + QStringLiteral("/indicelistend.txt"), numbers({1, 2, 3, 3, 3, 3, 3, 3, 3, 3}));
    writeText(folder + QStringLiteral("/indiceliststart.txt"), numbers({1, 2, 3, 3, 3, 3, 3, 3, 3, 3}));

    Form2 s(*fx.form, fx.module, fx.form.get());
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    s.Dir1->setPath(folder);
    QCOMPARE(s.File1->listCount(), 7);
    QTest::mouseClick(s.Command1, Qt::LeftButton);

    const ImageList& list = fx.form->ImageList1;
    QCOMPARE(list.Count(), int16_t(3));
    QCOMPARE(list.Picture(1).pixel(0, 0), colourOf(1));
    QCOMPARE(list.Picture(2).pixel(0, 0), colourOf(2));
    // e.bmp keeps its place with the placeholder, of the archive's size.
    QCOMPARE(list.Picture(3), picture_file::placeholder(QSize(49, 41)));
    QCOMPARE(s.ImageCount, int16_t(3));
    QCOMPARE(loadReport(fx), QStringList{QStringLiteral("- in %1 questi file non contengono un'immagine leggibile: e.bmp "
                                                            "(il contenuto non è un'immagine di un formato noto)")
                                             .arg(QDir::toNativeSeparators(folder))});
    QCOMPARE(s.Label2->text(), QStringLiteral("3"));
    QCOMPARE(s.Label3->text(), folder + QStringLiteral("/indiceliststart.txt"));
    QCOMPARE(s.CurrentFile, folder + QStringLiteral("/indiceliststart.txt"));
    QCOMPARE(s.Label14[0]->text(), folder + QStringLiteral("/indiceliststart.txt"));
    QCOMPARE(s.Label14[1]->text(), folder + QStringLiteral("/indicelistend.txt"));
    QCOMPARE(s.Image1->picture(), list.Picture(1));
    QCOMPARE(s.Image2->picture(), list.Picture(1));
    QVERIFY(s.Command4->isEnabled());
    QVERIFY(s.Command2[0]->isVisible());
    QVERIFY(s.Command1->isEnabled());

    // The preview reads the clicked file; its label shows the file position, not the image index.
    clickFileEntry(s, QStringLiteral("c.BMP"));
    QCOMPARE(s.Label1->text(), QStringLiteral("3"));
    QCOMPARE(s.Label3->text(), folder + QStringLiteral("/c.BMP"));
    QCOMPARE(s.Image1->picture().pixel(0, 0), colourOf(2));
    QCOMPARE(s.CurrentFile, QString());
    s.Label2->setText(QString());
    clickFileEntry(s, QStringLiteral("b.txt"));
    QCOMPARE(s.Label1->text(), QStringLiteral("2"));
    QCOMPARE(s.Label2->text(), QStringLiteral("3"));
    QCOMPARE(s.Label3->text(), folder + QStringLiteral("/b.txt"));
    QCOMPARE(s.Image1->picture().pixel(0, 0), colourOf(2));
    // A tile name that holds no picture leaves the preview as it was, too.
    clickFileEntry(s, QStringLiteral("e.bmp"));
    QCOMPARE(s.Image1->picture().pixel(0, 0), colourOf(2));
}

void TestSetupWindow::fileNamesShowAsSpelled()
{
    EditorFixture fx;
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("archivio_A1"));
    const QString name = QStringLiteral("<b>a.bmp");  // a name holds no slash
    QVERIFY(Qt::mightBeRichText(name));
    writeTile(folder + u'/' + name, 1);
    writeArchiveA(folder, 2);

    Form2 s(*fx.form, fx.module, fx.form.get());
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    s.Dir1->setPath(folder);
    clickFileEntry(s, name);
    QCOMPARE(s.Label3->text(), folder + u'/' + name);
    QTest::mouseClick(s.Command1, Qt::LeftButton);
    QCOMPARE(s.Label14[0]->text(), folder + QStringLiteral("/indiceliststart.txt"));
    for (const QLabel* label : {s.Label3, s.Label14[0], s.Label14[1]})
        QCOMPARE(label->textFormat(), Qt::PlainText);
}

void TestSetupWindow::placeholderTakesTheArchiveSize()
{
    EditorFixture fx;
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("archivio_A1"));
    // The first tile name holds no picture: the archive's size is known only from a later file.
    writeText(folder + QStringLiteral("/a.bmp"), "no picture");
    QImage big(60, 50, QImage::Format_RGB32);
    big.fill(QColor(10, 120, 30));
    QVERIFY(big.save(folder + QStringLiteral("/b.bmp"), "BMP"));
    writeText(folder + QStringLiteral("/c.bmp"), "no picture either");

    Form2 s(*fx.form, fx.module, fx.form.get());
    s.Dir1->setPath(folder);
    QTest::mouseClick(s.Command1, Qt::LeftButton);
    const ImageList& list = fx.form->ImageList1;
    QCOMPARE(list.Count(), int16_t(3));
    QCOMPARE(list.Picture(1), picture_file::placeholder(QSize(60, 50)));
    QCOMPARE(list.Picture(2).size(), QSize(60, 50));
    QCOMPARE(list.Picture(3), picture_file::placeholder(QSize(60, 50)));
}

void TestSetupWindow::loadMissingAndShortIndexFiles()
{
    EditorFixture fx;
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("archivio_A1"));
    for (int n = 1; n <= 4; ++n)
        writeTile(QStringLiteral("%1/%2.bmp").arg(folder).arg(n), n);
    // Three values, no END file, and an upper-case name that is matched without regard to case.
    writeText(folder + QStringLiteral("/INDICELISTSTART.TXT"), numbers({1, 2, 4}));
    fx.module.TipoListA = tipoOf({9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9});

    Form2 s(*fx.form, fx.module, fx.form.get());
    s.Dir1->setPath(folder);
    QTest::mouseClick(s.Command1, Qt::LeftButton);
    QCOMPARE(s.Label14[0]->text(), folder + QStringLiteral("/INDICELISTSTART.TXT"));
    QCOMPARE(s.Label14[1]->text(), folder + QStringLiteral("/indicelistend.txt"));
    QCOMPARE(fx.module.TipoListA, tipoOf({1, 2, 4, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    const QString shown = QDir::toNativeSeparators(folder);
    QCOMPARE(loadReport(fx), (QStringList{QStringLiteral("- il file %1/INDICELISTSTART.TXT contiene solo 3 valori su 10").arg(shown),
                                          QStringLiteral("- manca il file %1/indicelistend.txt").arg(shown)}));
    const QStringList starts = {"1", "2", "4", "0", "0", "0", "0", "0", "0", "0"};
    for (int k = 0; k < 10; ++k) {
        QCOMPARE(startText(s, k), starts[k]);
        QCOMPARE(endText(s, k), QStringLiteral("0"));
    }
    // The first START of 0 stops the icons before the switch.
    QCOMPARE(fx.form->Image4[2]->picture().pixel(0, 0), colourOf(4));
    QCOMPARE(fx.module.ActiveArchive, int16_t(0));
}

void TestSetupWindow::loadWithoutTileBitmaps()
{
    EditorFixture fx;
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("tiles_B7"));
    writeText(folder + QStringLiteral("/readme.txt"), "x");
    writeText(folder + QStringLiteral("/indiceliststarttrs.txt"), numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    writeText(folder + QStringLiteral("/indicelistendtrs.txt"), numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    const QImage icon0 = fx.form->Image4[0]->picture();

    Form2 s(*fx.form, fx.module, fx.form.get());
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    s.Dir1->setPath(folder);
    QTest::mouseClick(s.Command3, Qt::LeftButton);
    QCOMPARE(fx.form->ImageList2.Count(), int16_t(0));
    QCOMPARE(s.Label2->text(), QStringLiteral("0"));
    QVERIFY(!s.Image1->hasPicture());
    QVERIFY(!s.Image2->hasPicture());
    // The index files are read all the same; with no image the rows empty themselves.
    QCOMPARE(fx.module.TipoListB[10][1], int16_t(10));
    QCOMPARE(startText(s, 4), QString());
    QCOMPARE(endText(s, 4), QStringLiteral("5"));
    QCOMPARE(fx.form->Image4[0]->picture(), icon0);
    QVERIFY(fx.form->Option4->isChecked());

    // Both views stay empty and say so.
    QTest::mouseClick(s.Image2, Qt::LeftButton);
    QCOMPARE(s.Label4->text(), QStringLiteral("0"));
    QCOMPARE(s.Label5->text(), QString());
    QTest::mouseClick(s.Command2[1], Qt::LeftButton);
    for (int k = 0; k < 6; ++k)
        QVERIFY(!s.Image3[k]->hasPicture());
}

void TestSetupWindow::loadFromVanishedFolder()
{
    EditorFixture fx;
    QTemporaryDir root;
    const QString folder = writeArchiveA(root.filePath(QStringLiteral("archivio_A1")), 3);
    Form2 s(*fx.form, fx.module, fx.form.get());
    s.Dir1->setPath(folder);
    QVERIFY(QDir(folder).removeRecursively());
    QTest::mouseClick(s.Command1, Qt::LeftButton);
    // The listed tile names keep their places; the index values are 0.
    QCOMPARE(fx.form->ImageList1.Count(), int16_t(3));
    QCOMPARE(fx.form->ImageList1.Picture(2), picture_file::placeholder(QSize(49, 41)));
    QCOMPARE(fx.module.TipoListA, TipoList{});
    QVERIFY(QApplication::overrideCursor() == nullptr);
    const QString shown = QDir::toNativeSeparators(folder);
    QCOMPARE(loadReport(fx), (QStringList{QStringLiteral("- in %1 questi file non contengono un'immagine leggibile: t01.bmp (il file non esiste), "
                                                         "t02.bmp (il file non esiste), t03.bmp (il file non esiste)").arg(shown),
                                          QStringLiteral("- manca il file %1/indiceliststart.txt").arg(shown),
                                          QStringLiteral("- manca il file %1/indicelistend.txt").arg(shown)}));
}

void TestSetupWindow::unreadableFolder_data()
{
    QTest::addColumn<bool>("fileInItsPlace");
    QTest::addColumn<QString>("cause");
    QTest::newRow("vanished") << false << "la cartella non esiste";
    QTest::newRow("a file in its place") << true << "non è una cartella";
}

void TestSetupWindow::unreadableFolder()
{
    QFETCH(bool, fileInItsPlace);
    QFETCH(QString, cause);
    EditorFixture fx;
    QTemporaryDir root;
    const QString folder = writeArchiveA(root.filePath(QStringLiteral("archivio_A1")), 3);
    Form2 s(*fx.form, fx.module, fx.form.get());
    s.Dir1->setPath(root.path());
    QVERIFY(QDir(folder).removeRecursively());
    if (fileInItsPlace)
        writeText(folder, "x");
    s.Dir1->setPath(folder);
    QCOMPARE(s.File1->listCount(), 0);
    QVERIFY(!s.Command1->isEnabled());
    QCOMPARE(fx.dialogs.messages.size(), 1);
    QCOMPARE(fx.dialogs.messages[0].text,
             QStringLiteral("Impossibile leggere la cartella %1: %2.\n\nL'elenco dei file resta vuoto e da questa "
                            "cartella non si può caricare nessun archivio.")
                 .arg(QDir::toNativeSeparators(folder), cause));
    QCOMPARE(fx.dialogs.messages[0].title, QStringLiteral("Pavimo Setup Immagini"));
}

void TestSetupWindow::typeIcons_data()
{
    QTest::addColumn<QList<int>>("starts");
    QTest::addColumn<QList<int>>("iconImages");  // per icon: image index shown, 0 = kept its picture
    QTest::addColumn<bool>("switches");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("all ten") << QList<int>{1, 13, 25, 37, 49, 61, 73, 85, 97, 109}
                             << QList<int>{1, 13, 25, 37, 49, 61, 73, 85, 97, 109} << true
                             << QStringList{"1", "13", "25", "37", "49", "61", "73", "85", "97", "109"};
    QTest::newRow("START of 0 for type 6") << QList<int>{1, 13, 25, 37, 49, 61, 0, 85, 97, 109}
                                           << QList<int>{1, 13, 25, 37, 49, 61, 0, 0, 0, 0} << false
                                           << QStringList{"1", "13", "25", "37", "49", "61", "0", "85", "97", "109"};
    QTest::newRow("3, 9, 0, 500") << QList<int>{3, 9, 0, 500, 60, 70, 80, 90, 100, 110}
                                  << QList<int>{3, 9, 0, 0, 0, 0, 0, 0, 0, 0} << false
                                  << QStringList{"1", "9", "0", "120", "60", "70", "80", "90", "100", "110"};
    QTest::newRow("a START naming no image") << QList<int>{3, 500, 9, -4, 60, 70, 80, 90, 100, 110}
                                             << QList<int>{3, 0, 9, 0, 60, 70, 80, 90, 100, 110} << true
                                             << QStringList{"1", "120", "9", "-4", "60", "70", "80", "90", "100", "110"};
}

// Archive B of 120 images loaded while the main window shows archive A.
void TestSetupWindow::typeIcons()
{
    QFETCH(QList<int>, starts);
    QFETCH(QList<int>, iconImages);
    QFETCH(bool, switches);
    QFETCH(QStringList, fields);
    EditorFixture fx;
    const QString folder = fx.path(QStringLiteral("BMP/archivio_B1"));
    Form2 s(*fx.form, fx.module, fx.form.get());
    s.Dir1->setPath(folder);
    // The fields hold other text before the load, so every assignment runs the row rules.
    QTest::mouseClick(s.Command3, Qt::LeftButton);
    writeText(folder + QStringLiteral("/indiceliststarttrs.txt"), numbers(starts));
    fx.form->Option3->setChecked(true);
    fx.module.ActiveArchive = 0;
    QList<QImage> before;
    for (ImageBox* icon : fx.form->Image4) {
        icon->setPicture(tile(99));
        before << icon->picture();
    }

    QTest::mouseClick(s.Command3, Qt::LeftButton);
    for (int k = 0; k < 10; ++k) {
        QCOMPARE(fx.module.TipoListB[k + 1][1], int16_t(starts[k]));
        QCOMPARE(startText(s, k), fields[k]);
        if (iconImages[k] == 0)
            QCOMPARE(fx.form->Image4[k]->picture(), before[k]);
        else
            QCOMPARE(fx.form->Image4[k]->picture(), fx.form->ImageList2.Picture(iconImages[k]));
    }
    QCOMPARE(fx.form->Option4->isChecked(), switches);
    QCOMPARE(fx.form->Option3->isChecked(), !switches);
    QCOMPARE(fx.module.ActiveArchive, int16_t(switches ? 1 : 0));
}

void TestSetupWindow::loadSwitchesMainWindowArchive()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    Form2 s(*fx.form, fx.module, fx.form.get());
    QSignalSpy switchedToA(f.Option3, &QRadioButton::toggled);
    QSignalSpy switchedToB(f.Option4, &QRadioButton::toggled);

    // Archive A while A shows: no switch runs, the strip and the picked tile stay.
    f.FillStripFrom(1);
    fx.module.SelectedImage = 5;
    f.Frame9->show();
    s.Dir1->setPath(fx.path(QStringLiteral("BMP/archivio_A1")));
    QTest::mouseClick(s.Command1, Qt::LeftButton);
    QVERIFY(f.Frame9->isHidden());
    QCOMPARE(switchedToA.count(), 0);
    QCOMPARE(fx.module.ActiveArchive, int16_t(0));
    QCOMPARE(fx.module.SelectedImage, int16_t(5));
    QVERIFY(f.Image5[0]->hasPicture());
    QCOMPARE(f.Image4[3]->picture(), f.ImageList1.Picture(fx.module.TipoListA[4][1]));

    // Archive B: the option goes on, with its switch, and the main window shows archive B.
    s.Dir1->setPath(fx.path(QStringLiteral("BMP/archivio_B1")));
    QTest::mouseClick(s.Command3, Qt::LeftButton);
    QCOMPARE(switchedToB.count(), 1);
    QCOMPARE(switchedToB.at(0).at(0).toBool(), true);
    QVERIFY(f.Option4->isChecked());
    QVERIFY(!f.Option3->isChecked());
    QCOMPARE(fx.module.ActiveArchive, int16_t(1));
    for (int t = 0; t < 10; ++t)
        QCOMPARE(f.Image4[t]->picture(), f.ImageList2.Picture(fx.module.TipoListB[t + 1][1]));
    QCOMPARE(f.ImageList1.Count(), int16_t(120));
}

void TestSetupWindow::loadShowsHourglassWithoutEventLoop()
{
    EditorFixture fx;
    Form2 s(*fx.form, fx.module, fx.form.get());
    s.Dir1->setPath(fx.path(QStringLiteral("BMP/archivio_A1")));
    bool timerFired = false;
    QTimer::singleShot(0, &s, [&] { timerFired = true; });
    QList<bool> hourglass, eventLoopRan;
    connect(s.Text1[5], &QLineEdit::textChanged, &s, [&] {
        hourglass << (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
        eventLoopRan << timerFired;
    });
    QTest::mouseClick(s.Command1, Qt::LeftButton);
    QVERIFY(!hourglass.isEmpty());
    QCOMPARE(hourglass, QList<bool>(hourglass.size(), true));
    QCOMPARE(eventLoopRan, QList<bool>(eventLoopRan.size(), false));
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QTRY_VERIFY(timerFired);
}

void TestSetupWindow::folderChangeAfterLoad()
{
    EditorFixture fx;
    Form2 s(*fx.form, fx.module, fx.form.get());
    s.Dir1->setPath(fx.path(QStringLiteral("BMP/archivio_A1")));
    QTest::mouseClick(s.Command1, Qt::LeftButton);
    QTest::mouseClick(s.Command2[1], Qt::LeftButton);
    QVERIFY(s.Image3[0]->hasPicture());
    const TipoList loaded = fx.module.TipoListA;

    s.Dir1->setPath(fx.path(QStringLiteral("BMP")));
    QCOMPARE(startText(s, 0), QStringLiteral("1"));
    QCOMPARE(endText(s, 0), QStringLiteral("1"));
    for (int k = 1; k < 10; ++k) {
        QCOMPARE(startText(s, k), QString());
        QCOMPARE(endText(s, k), QString());
    }
    QCOMPARE(s.Label2->text(), QStringLiteral("120"));
    QVERIFY(!s.Image1->hasPicture());
    QVERIFY(!s.Image2->hasPicture());
    for (int k = 0; k < 6; ++k) {
        QVERIFY(!s.Image3[k]->hasPicture());
        QCOMPARE(s.Label6[k]->text(), QString());
    }
    QCOMPARE(s.Label14[0]->text(), QString());
    QVERIFY(!s.Command4->isEnabled());
    QVERIFY(s.Command2[0]->isHidden());
    QVERIFY(s.Command2[1]->isHidden());
    QCOMPARE(fx.module.TipoListA, loaded);
    QCOMPARE(fx.form->ImageList1.Count(), int16_t(120));
}

void TestSetupWindow::startFieldsBeforeLoad()
{
    EditorFixture fx;
    Form2 s(*fx.form, fx.module, fx.form.get());
    for (int k : {0, 3, 9}) {
        typeInto(s.Text1[k], QStringLiteral("7"));
        QCOMPARE(startText(s, k), QString());
        QCOMPARE(endText(s, k > 0 ? k - 1 : 0), QString());
    }
    // Text from code does not stay either.
    s.Text1[2]->setText(QStringLiteral("12"));
    QCOMPARE(startText(s, 2), QString());
    doubleClick(s.Text1[0]);
    QCOMPARE(startText(s, 0), QString());
}

void TestSetupWindow::startFieldRules()
{
    EditorFixture fx;
    Form2 s(*fx.form, fx.module, fx.form.get());
    s.Dir1->setPath(fx.path(QStringLiteral("BMP/archivio_A1")));
    QTest::mouseClick(s.Command1, Qt::LeftButton);
    QCOMPARE(s.ImageCount, int16_t(120));
    QCOMPARE(endText(s, 0), QStringLiteral("12"));

    // Row 0 always shows "1" again and writes no END label.
    typeInto(s.Text1[0], QStringLiteral("5"), false);
    QCOMPARE(startText(s, 0), QStringLiteral("1"));
    QCOMPARE(endText(s, 0), QStringLiteral("12"));

    // "150" into row 3: each keystroke moves END 2; the third is clamped through a nested run.
    QSignalSpy texts(s.Text1[3], &QLineEdit::textChanged);
    QStringList ends;
    connect(s.Text1[3], &QLineEdit::textChanged, &s, [&] { ends << endText(s, 2); });
    typeInto(s.Text1[3], QStringLiteral("150"));
    QCOMPARE(startText(s, 3), QStringLiteral("120"));
    QCOMPARE(endText(s, 2), QStringLiteral("119"));
    QStringList seen;
    for (const QList<QVariant>& args : texts)
        seen << args.at(0).toString();
    // The clamp to "120" runs nested inside the change to "150", so later listeners see it first.
    QCOMPARE(seen, (QStringList{"1", "15", "120", "150"}));
    QCOMPARE(ends, (QStringList{"0", "14", "119", "119"}));
    // A fourth character is not taken from the keyboard; code may assign more.
    typeInto(s.Text1[3], QStringLiteral("4"), false);
    QCOMPARE(startText(s, 3), QStringLiteral("120"));
    s.Text1[3]->setText(QStringLiteral("0042"));
    QCOMPARE(startText(s, 3), QStringLiteral("0042"));
    QCOMPARE(endText(s, 2), QStringLiteral("41"));

    // Row 1 at "1": END 0 would be 0 and is raised to "1".
    typeInto(s.Text1[1], QStringLiteral("1"));
    QCOMPARE(endText(s, 0), QStringLiteral("1"));

    // Emptying row 5 with Backspace.
    s.Text1[5]->end(false);
    while (!startText(s, 5).isEmpty())
        QTest::keyClick(s.Text1[5], Qt::Key_Backspace);
    QCOMPARE(endText(s, 4), QStringLiteral("-1"));
    QCOMPARE(endText(s, 0), QStringLiteral("1"));

    // Any change of row 9 sets END 9 to the count.
    s.Label11[9]->setText(QStringLiteral("7"));
    typeInto(s.Text1[9], QStringLiteral("99"));
    QCOMPARE(endText(s, 8), QStringLiteral("98"));
    QCOMPARE(endText(s, 9), QStringLiteral("120"));

    // Nothing else is checked: values need not ascend, and other END labels keep their text.
    typeInto(s.Text1[7], QStringLiteral("3"));
    QCOMPARE(endText(s, 6), QStringLiteral("2"));
    QCOMPARE(endText(s, 7), QStringLiteral("96"));
}

void TestSetupWindow::doubleClicks()
{
    EditorFixture fx;
    Form2 s(*fx.form, fx.module, fx.form.get());
    s.Dir1->setPath(fx.path(QStringLiteral("BMP/archivio_A1")));
    QTest::mouseClick(s.Command1, Qt::LeftButton);
    QStringList startsBefore, endsBefore;
    for (int k = 0; k < 10; ++k) {
        startsBefore << startText(s, k);
        endsBefore << endText(s, k);
    }

    doubleClick(s.Text1[1]);
    doubleClick(s.Text1[0]);
    for (int k = 0; k < 10; ++k) {
        QCOMPARE(startText(s, k), startsBefore[k]);
        QCOMPARE(endText(s, k), endsBefore[k]);
    }
    QCOMPARE(startText(s, 0), QStringLiteral("1"));

    doubleClick(s.Text1[4]);
    QCOMPARE(startText(s, 4), QString());
    QCOMPARE(endText(s, 3), QString());
    QCOMPARE(endText(s, 4), endsBefore[4]);

    doubleClick(s.Text1[9]);
    QCOMPARE(startText(s, 9), QString());
    QCOMPARE(endText(s, 8), QString());
    QCOMPARE(endText(s, 9), QStringLiteral("120"));
}

void TestSetupWindow::keyFilter()
{
    EditorFixture fx;
    Form2 s(*fx.form, fx.module, fx.form.get());
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    s.Dir1->setPath(fx.path(QStringLiteral("BMP/archivio_A1")));
    QTest::mouseClick(s.Command1, Qt::LeftButton);
    QSignalSpy saved(s.Command4, &QPushButton::clicked);
    typeInto(s.Text1[2], QStringLiteral("1"));
    QCOMPARE(startText(s, 2), QStringLiteral("1"));

    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_A, Qt::Key_Minus, Qt::Key_Period, Qt::Key_Space,
                        Qt::Key_Plus, Qt::Key_Comma})
        QTest::keyClick(s.Text1[2], key);
    QTest::keyClicks(s.Text1[2], QStringLiteral("xZ-. e"));
    QCOMPARE(startText(s, 2), QStringLiteral("1"));
    QCOMPARE(saved.count(), 0);

    QTest::keyClick(s.Text1[2], Qt::Key_2);
    QCOMPARE(startText(s, 2), QStringLiteral("12"));
    QTest::keyClick(s.Text1[2], Qt::Key_Backspace);
    QCOMPARE(startText(s, 2), QStringLiteral("1"));

    // Paste, cut and undo keys are key presses that the filter drops; the context menu pastes.
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    for (Qt::Key key : {Qt::Key_V, Qt::Key_X, Qt::Key_Z}) {
        s.Text1[2]->selectAll();
        QTest::keyClick(s.Text1[2], key, Qt::ControlModifier);
        QCOMPARE(startText(s, 2), QStringLiteral("1"));
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("7"));
    pasteFromContextMenu(s.Text1[2]);
    QCOMPARE(startText(s, 2), QStringLiteral("7"));

    // Tab and Shift+Tab go on to move the focus.
    s.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s));
    s.Text1[2]->setFocus();
    QVERIFY(s.Text1[2]->hasFocus());
    QTest::keyClick(s.Text1[2], Qt::Key_Tab);
    QVERIFY(!s.Text1[2]->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(s.Text1[2]->hasFocus());
    QTest::keyClick(s.Text1[2], Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(!s.Text1[2]->hasFocus());
    QCOMPARE(startText(s, 2), QStringLiteral("7"));
}

void TestSetupWindow::saveReplacesEmptyValues()
{
    EditorFixture fx;
    const QString folder = fx.path(QStringLiteral("BMP/archivio_A1"));
    Form2 s(*fx.form, fx.module, fx.form.get());
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    s.Dir1->setPath(folder);
    QTest::mouseClick(s.Command1, Qt::LeftButton);
    const TipoList loadedB = fx.module.TipoListB;

    // START 6 emptied by a double-click (END 5 with it); START 3 emptied with Backspace leaves END 2 "-1".
    doubleClick(s.Text1[6]);
    s.Text1[3]->end(false);
    while (!startText(s, 3).isEmpty())
        QTest::keyClick(s.Text1[3], Qt::Key_Backspace);
    QCOMPARE(endText(s, 2), QStringLiteral("-1"));
    typeInto(s.Text1[2], QStringLiteral("30"));

    QTest::mouseClick(s.Command4, Qt::LeftButton);
    QVERIFY(fx.dialogs.messages.isEmpty());
    const QList<int> starts{1, 13, 30, 120, 49, 61, 120, 85, 97, 109};
    const QList<int> ends{12, 29, 120, 48, 60, 120, 84, 96, 108, 120};
    QCOMPARE(fx.module.TipoListA, tipoOf(starts, ends));
    QCOMPARE(fx.module.TipoListB, loadedB);
    QCOMPARE(readBytes(folder + QStringLiteral("/indiceliststart.txt")), numbers(starts));
    QCOMPARE(readBytes(folder + QStringLiteral("/indicelistend.txt")), numbers(ends));
    // The START fields keep their own text; replaced END labels show what was stored.
    QCOMPARE(startText(s, 6), QString());
    QCOMPARE(startText(s, 3), QString());
    QCOMPARE(endText(s, 2), QStringLiteral("120"));
    QCOMPARE(endText(s, 5), QStringLiteral("120"));

    // A second save writes the same files.
    const QByteArray start = readBytes(folder + QStringLiteral("/indiceliststart.txt"));
    const QByteArray end = readBytes(folder + QStringLiteral("/indicelistend.txt"));
    QTest::mouseClick(s.Command4, Qt::LeftButton);
    QCOMPARE(readBytes(folder + QStringLiteral("/indiceliststart.txt")), start);
    QCOMPARE(readBytes(folder + QStringLiteral("/indicelistend.txt")), end);
    QCOMPARE(fx.module.TipoListA, tipoOf(starts, ends));
    QVERIFY(s.Command4->isEnabled());
}

void TestSetupWindow::saveArchiveB()
{
    EditorFixture fx;
    const QString a = fx.path(QStringLiteral("BMP/archivio_A1"));
    const QString b = fx.path(QStringLiteral("BMP/archivio_B1"));
    const QByteArray aStart = readBytes(a + QStringLiteral("/indiceliststart.txt"));
    const QByteArray aEnd = readBytes(a + QStringLiteral("/indicelistend.txt"));
    const TipoList tipoA = fx.module.TipoListA;
    Form2 s(*fx.form, fx.module, fx.form.get());
    s.Dir1->setPath(b);
    QTest::mouseClick(s.Command3, Qt::LeftButton);
    s.Label11[9]->setText(QString());
    typeInto(s.Text1[4], QStringLiteral("50"));

    QTest::mouseClick(s.Command4, Qt::LeftButton);
    const QList<int> starts{1, 13, 25, 37, 50, 61, 73, 85, 97, 109};
    const QList<int> ends{12, 24, 36, 49, 60, 72, 84, 96, 108, 120};
    QCOMPARE(fx.module.TipoListB, tipoOf(starts, ends));
    QCOMPARE(endText(s, 9), QStringLiteral("120"));
    QCOMPARE(readBytes(b + QStringLiteral("/indiceliststarttrs.txt")), numbers(starts));
    QCOMPARE(readBytes(b + QStringLiteral("/indicelistendtrs.txt")), numbers(ends));
    QCOMPARE(fx.module.TipoListA, tipoA);
    QCOMPARE(readBytes(a + QStringLiteral("/indiceliststart.txt")), aStart);
    QCOMPARE(readBytes(a + QStringLiteral("/indicelistend.txt")), aEnd);
    QVERIFY(!QFileInfo::exists(b + QStringLiteral("/indiceliststart.txt")));
}

// Start-up and the setup window find an index file by one rule, so a folder holding two spellings
// of its name gives both the same file, and what the setup window saves reaches the next start.
void TestSetupWindow::indexFileOfTwoSpellings()
{
    const QList<int> exact{1, 13, 25, 37, 49, 61, 73, 85, 97, 109};
    const QList<int> other{2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    EditorFixture fx([&](const QString& folder) {
        const QString a = folder + QStringLiteral("/BMP/archivio_A1/");
        writeText(a + QStringLiteral("indiceliststart.txt"), numbers(exact));
        writeText(a + QStringLiteral("IndiceListStart.txt"), numbers(other));
    });
    const QString folder = fx.path(QStringLiteral("BMP/archivio_A1"));
    QCOMPARE(fx.module.TipoListA[2][1], int16_t(13));

    Form2 s(*fx.form, fx.module, fx.form.get());
    s.Dir1->setPath(folder);
    QTest::mouseClick(s.Command1, Qt::LeftButton);
    QCOMPARE(s.Label14[0]->text(), folder + QStringLiteral("/indiceliststart.txt"));
    QCOMPARE(startText(s, 1), QStringLiteral("13"));
    QCOMPARE(fx.module.TipoListA[2][1], int16_t(13));

    typeInto(s.Text1[1], QStringLiteral("14"));
    QTest::mouseClick(s.Command4, Qt::LeftButton);
    QVERIFY(fx.dialogs.messages.isEmpty());
    QCOMPARE(readBytes(folder + QStringLiteral("/IndiceListStart.txt")), numbers(other));

    Module1 next;
    ScriptedDialog dialogs;
    Form1 restarted(next, fx.folder(), dialogs);
    restarted.StartUp();
    QCOMPARE(next.TipoListA[2][1], int16_t(14));
}

void TestSetupWindow::saveFailure_data()
{
    QTest::addColumn<QString>("fault");  // "start" or "end": that file is a folder; "range": an END out of range
    QTest::addColumn<QString>("afterwards");
    const QString nothingChanged = QStringLiteral("Nessuno dei due file di indici è stato modificato e la TipoList non è cambiata.");
    QTest::newRow("START file") << "start" << nothingChanged;
    QTest::newRow("END value out of range") << "range" << nothingChanged;
    QTest::newRow("END file")
        << "end"
        << "Il file START <start> è stato salvato e la TipoList usa già i nuovi valori START. Il file END non è stato "
           "modificato e la TipoList conserva i valori END precedenti.";
}

void TestSetupWindow::saveFailure()
{
    QFETCH(QString, fault);
    QFETCH(QString, afterwards);
    EditorFixture fx;
    const QString folder = fx.path(QStringLiteral("BMP/archivio_A1"));
    const QString startPath = folder + QStringLiteral("/indiceliststart.txt");
    const QString endPath = folder + QStringLiteral("/indicelistend.txt");
    Form2 s(*fx.form, fx.module, fx.form.get());
    s.Dir1->setPath(folder);
    QTest::mouseClick(s.Command1, Qt::LeftButton);
    const TipoList loaded = fx.module.TipoListA;
    const QByteArray oldStart = readBytes(startPath);
    const QByteArray oldEnd = readBytes(endPath);

    // Running as root, a path that has become a folder is what cannot be written.
    const QString blocked = fault == u"start" ? startPath : endPath;
    if (fault != u"range") {
        QVERIFY(QFile::remove(blocked));
        QVERIFY(QDir().mkpath(blocked));
        writeText(blocked + QStringLiteral("/inside.txt"), "kept");
    }
    typeInto(s.Text1[1], QStringLiteral("20"));
    typeInto(s.Text1[2], QStringLiteral("30"));
    if (fault == u"range") {
        // Pasted, not typed: END 2 follows as -32769, which no index file can hold.
        s.Text1[3]->setText(QStringLiteral("-32768"));
        QCOMPARE(endText(s, 2), QStringLiteral("-32769"));
    }
    QTest::mouseClick(s.Command4, Qt::LeftButton);

    QCOMPARE(fx.dialogs.messages.size(), 1);
    const QString text = fx.dialogs.messages[0].text;
    QVERIFY2(text.startsWith(QStringLiteral("Impossibile salvare gli indici nel file %1:\n").arg(QDir::toNativeSeparators(blocked))),
             qPrintable(text));
    afterwards.replace(QStringLiteral("<start>"), QDir::toNativeSeparators(startPath));
    QVERIFY2(text.endsWith(QStringLiteral("\n\n") + afterwards), qPrintable(text));
    if (fault != u"range") {
        QVERIFY(QFileInfo(blocked).isDir());
        QCOMPARE(readBytes(blocked + QStringLiteral("/inside.txt")), QByteArray("kept"));
    }
    if (fault == u"end") {
        QCOMPARE(readBytes(startPath), numbers({1, 20, 30, 37, 49, 61, 73, 85, 97, 109}));
        QCOMPARE(fx.module.TipoListA[2][1], int16_t(20));
        QCOMPARE(fx.module.TipoListA[3][1], int16_t(30));
        for (int i = 1; i <= 10; ++i)
            QCOMPARE(fx.module.TipoListA[i][2], loaded[i][2]);
    } else {
        QCOMPARE(fx.module.TipoListA, loaded);
        if (fault == u"range")
            QCOMPARE(readBytes(startPath), oldStart);
        QCOMPARE(readBytes(endPath), oldEnd);
    }
}

void TestSetupWindow::closeAfterUnsavedEdits()
{
    EditorFixture fx;
    const QString folder = fx.path(QStringLiteral("BMP/archivio_A1"));
    const QByteArray start = readBytes(folder + QStringLiteral("/indiceliststart.txt"));
    const QByteArray end = readBytes(folder + QStringLiteral("/indicelistend.txt"));
    Form2 s(*fx.form, fx.module, fx.form.get());
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    s.Dir1->setPath(folder);
    QTest::mouseClick(s.Command1, Qt::LeftButton);
    const TipoList loaded = fx.module.TipoListA;
    typeInto(s.Text1[4], QStringLiteral("2"));
    doubleClick(s.Text1[7]);

    QTest::mouseClick(s.Command5, Qt::LeftButton);
    QVERIFY(!s.isVisible());
    QCOMPARE(s.result(), int(QDialog::Rejected));
    QCOMPARE(fx.module.TipoListA, loaded);
    QCOMPARE(readBytes(folder + QStringLiteral("/indiceliststart.txt")), start);
    QCOMPARE(readBytes(folder + QStringLiteral("/indicelistend.txt")), end);
    QCOMPARE(fx.module.ActiveArchive, int16_t(0));
    QCOMPARE(fx.form->ImageList1.Count(), int16_t(120));
}

void TestSetupWindow::thumbnailStrip()
{
    EditorFixture fx;
    QTemporaryDir root;
    const QString folder = writeArchiveA(root.filePath(QStringLiteral("archivio_A1")), 23);
    Form2 s(*fx.form, fx.module, fx.form.get());
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    s.Dir1->setPath(folder);
    QTest::mouseClick(s.Command1, Qt::LeftButton);
    // The load leaves the strip alone.
    for (int k = 0; k < 6; ++k)
        QVERIFY(!s.Image3[k]->hasPicture());

    auto page = [&s] {
        QStringList labels;
        for (int k = 0; k < 6; ++k) {
            labels << s.Label6[k]->text();
            const int index = s.Label6[k]->text().toInt();
            if (index > 0 && s.Image3[k]->picture().pixel(0, 0) != colourOf(index))
                return QStringList{QStringLiteral("wrong picture in thumbnail %1").arg(k)};
            if (index == 0 && s.Image3[k]->hasPicture())
                return QStringList{QStringLiteral("picture without index in thumbnail %1").arg(k)};
        }
        return labels;
    };
    QStringList pages;
    for (int press = 0; press < 5; ++press) {
        QTest::mouseClick(s.Command2[1], Qt::LeftButton);
        pages << page().join(u',');
    }
    QTest::mouseClick(s.Command2[0], Qt::LeftButton);
    pages << page().join(u',');
    QCOMPARE(pages, (QStringList{"6,7,8,9,10,11", "11,12,13,14,15,16", "16,17,18,19,20,21", "21,22,23,,,",
                                 "18,19,20,21,22,23", "13,14,15,16,17,18"}));
    QCOMPARE(s.ThumbnailOffset, int16_t(12));

    // A new load starts the paging again from the first page, the strip untouched until pressed.
    QTest::mouseClick(s.Command1, Qt::LeftButton);
    QCOMPARE(s.Label6[0]->text(), QStringLiteral("13"));
    QTest::mouseClick(s.Command2[0], Qt::LeftButton);
    QCOMPARE(page().join(u','), QStringLiteral("1,2,3,4,5,6"));
}

void TestSetupWindow::stepPreview()
{
    EditorFixture fx;
    QTemporaryDir root;
    const QString folder = writeArchiveA(root.filePath(QStringLiteral("archivio_A1")), 3);
    Form2 s(*fx.form, fx.module, fx.form.get());
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    s.Dir1->setPath(folder);
    QTest::mouseClick(s.Command1, Qt::LeftButton);
    QCOMPARE(s.Image2->picture().pixel(0, 0), colourOf(1));
    QCOMPARE(s.Label5->text(), QString());
    QCOMPARE(s.Label4->text(), QString());

    const QList<int> shown{1, 2, 3, 3, 3};
    for (int click = 0; click < shown.size(); ++click) {
        QTest::mouseClick(s.Image2, Qt::LeftButton);
        QCOMPARE(s.Image2->picture().pixel(0, 0), colourOf(shown[click]));
        QCOMPARE(s.Label5->text(), QString::number(shown[click]));
        QCOMPARE(s.Label10->text(), QStringLiteral("di"));
        QCOMPARE(s.Label4->text(), QStringLiteral("3"));
    }
    QCOMPARE(s.PreviewPos, int16_t(5));

    // At the top of the 16-bit range a click changes nothing more than the count.
    s.PreviewPos = 32767;
    s.Label4->setText(QString());
    QTest::mouseClick(s.Image2, Qt::LeftButton);
    QCOMPARE(s.PreviewPos, int16_t(32767));
    QCOMPARE(s.Label4->text(), QStringLiteral("3"));
    QCOMPARE(s.Label5->text(), QStringLiteral("3"));
}

void TestSetupWindow::stepPreviewAfterFolderChange()
{
    EditorFixture fx;
    Form2 s(*fx.form, fx.module, fx.form.get());
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    s.Dir1->setPath(fx.path(QStringLiteral("BMP/archivio_A1")));
    QTest::mouseClick(s.Command1, Qt::LeftButton);
    for (int click = 0; click < 10; ++click)
        QTest::mouseClick(s.Image2, Qt::LeftButton);
    s.Dir1->setPath(fx.path(QStringLiteral("BMP")));
    QVERIFY(!s.Image2->hasPicture());
    QCOMPARE(s.Label5->text(), QString());
    QTest::mouseClick(s.Image2, Qt::LeftButton);
    QCOMPARE(s.Image2->picture(), fx.form->ImageList1.Picture(11));
    QCOMPARE(s.Label5->text(), QStringLiteral("11"));
    QCOMPARE(s.Label4->text(), QStringLiteral("120"));
}

void TestSetupWindow::previewsReadArchiveB()
{
    EditorFixture fx;
    Form2 s(*fx.form, fx.module, fx.form.get());
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    // Before any load the step preview walks the main window's archive A.
    QTest::mouseClick(s.Image2, Qt::LeftButton);
    QCOMPARE(s.Image2->picture(), fx.form->ImageList1.Picture(1));
    QCOMPARE(s.Label4->text(), QStringLiteral("120"));

    s.Dir1->setPath(fx.path(QStringLiteral("BMP/archivio_B1")));
    QTest::mouseClick(s.Command3, Qt::LeftButton);
    QVERIFY(fx.form->ImageList1.Picture(2) != fx.form->ImageList2.Picture(2));
    QTest::mouseClick(s.Image2, Qt::LeftButton);
    QTest::mouseClick(s.Image2, Qt::LeftButton);
    QCOMPARE(s.Image2->picture(), fx.form->ImageList2.Picture(2));
    QTest::mouseClick(s.Command2[0], Qt::LeftButton);
    for (int k = 0; k < 6; ++k)
        QCOMPARE(s.Image3[k]->picture(), fx.form->ImageList2.Picture(k + 1));
}

void TestSetupWindow::roundTripToMainWindow()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    QTemporaryDir root;
    const QString folder = writeArchiveA(root.filePath(QStringLiteral("archivio_A1")), 30);
    const QList<int16_t> savedStarts{1, 3, 8, 20, 9, 11, 13, 15, 17, 19};
    const QList<int16_t> savedEnds{2, 7, 19, 8, 10, 12, 14, 16, 18, 20};
    {
        Form2 s(f, fx.module, &f);
        s.Dir1->setPath(folder);
        QTest::mouseClick(s.Command1, Qt::LeftButton);
        typeInto(s.Text1[2], QStringLiteral("8"));
        typeInto(s.Text1[3], QStringLiteral("20"));

        // Edits reach the main window only through a save.
        f.PickTileType(2);
        QCOMPARE(f.Label10[0]->text(), QStringLiteral("5"));
        f.PickStripTile(11);
        QCOMPARE(fx.module.SelectedImage, int16_t(16));
        QCOMPARE(fx.module.SelectedType, int16_t(7));

        QTest::mouseClick(s.Command4, Qt::LeftButton);
        f.PickTileType(2);
        QCOMPARE(f.Image5[0]->picture().pixel(0, 0), colourOf(8));
        QCOMPARE(f.Label10[0]->text(), QStringLiteral("8"));
        f.PickStripTile(11);
        QCOMPARE(fx.module.SelectedImage, int16_t(19));
        QCOMPARE(fx.module.SelectedType, int16_t(2));
        fx.module.SelectedImage = 3;
        f.FindImageType();
        QCOMPARE(fx.module.SelectedType, int16_t(1));
    }
    QCOMPARE(number_file::read(folder + QStringLiteral("/indiceliststart.txt"), 10).values, savedStarts);
    QCOMPARE(number_file::read(folder + QStringLiteral("/indicelistend.txt"), 10).values, savedEnds);

    // A new opening reads the saved files back.
    fx.module.TipoListA = TipoList{};
    Form2 again(f, fx.module, &f);
    again.Dir1->setPath(folder);
    QTest::mouseClick(again.Command1, Qt::LeftButton);
    QCOMPARE(startText(again, 3), QStringLiteral("20"));
    QCOMPARE(endText(again, 2), QStringLiteral("19"));
    for (int i = 1; i <= 10; ++i) {
        QCOMPARE(fx.module.TipoListA[i][1], savedStarts[i - 1]);
        QCOMPARE(fx.module.TipoListA[i][2], savedEnds[i - 1]);
    }
    f.PickTileType(3);
    QCOMPARE(f.Label10[0]->text(), QStringLiteral("20"));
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
    std::function<void()> drive = [&] {
        auto* s = qobject_cast<Form2*>(QApplication::activeModalWidget());
        if (!s) {
            QTimer::singleShot(10, drive);
            return;
        }
        ++openings;
        counts << s->Label2->text();
        modal << (s->isModal() && s->parentWidget() == &f);
        if (openings == 1) {
            s->Dir1->setPath(fx.path(QStringLiteral("BMP/archivio_A1")));
            QTest::mouseClick(s->Command1, Qt::LeftButton);
            typeInto(s->Text1[5], QStringLiteral("3"));
            QTest::mouseClick(s->Command5, Qt::LeftButton);
        } else {
            s->close();
        }
    };
    for (int opening = 0; opening < 2; ++opening) {
        QTimer::singleShot(0, drive);
        f.mnstuplistaimmagini->trigger();
        QVERIFY(f.findChildren<Form2*>().isEmpty());
    }
    QCOMPARE(openings, 2);
    QCOMPARE(modal, (QList<bool>{true, true}));
    // Nothing of the first opening survives into the second.
    QCOMPARE(counts, (QList<QString>{"0", "0"}));
}

QTEST_MAIN(TestSetupWindow)
#include "test_setup_window.moc"
