/*
 * Checks the main window Form1 and the shared module state right after start-up. Each test builds
 * an EditorFixture, which prepares a program folder, optionally lets a callback alter its files,
 * and then starts the window on it. Checks of stored values read the window without showing it,
 * while those on visibility, keyboard focus or resizing show it first and wait for the window
 * system. The menu test turns the whole menu tree into text lines and compares them in one go.
 */
#include "support/editor_fixture.h"

#include "tile_art/tile_art.h"
#include "platform/image_box.h"
#include "platform/picture_box.h"
#include "platform/twips.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// The main window as start-up leaves it.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void menuShortcutsWinOverTextBoxes();
    void initialState();
    void iconsAfterAStartOfZeroKeepTheirDesignPictures();
    void menuBarAsStored();
    void stepTooltips();
    void previewsAtTheirDesignPlacesBeforeTheFirstMove();
    void usedCountersStartAtZero();
    void windowMadeSmallerCutsOffItsControls();
};

namespace {

// One line per menu entry, depth first: "parent|name|caption|shortcut"; a separator's caption is "-".
void flattenMenu(const QString& parent, const QList<QAction*>& actions, QStringList& rows)
{
    for (QAction* a : actions) {
        // An entry that opens a submenu is known by the name of its QMenu; a plain entry has the
        // name on the action itself.
        const QString name = a->menu() ? a->menu()->objectName() : a->objectName();
        const QString caption = a->isSeparator() ? QStringLiteral("-") : a->text();
        // Portable text keeps shortcuts the same whatever the language or platform. An entry
        // without one ends in a bare bar, as in "mnabout|mnhelpabout|About|".
        rows << QStringList{parent, name, caption, a->shortcut().toString(QKeySequence::PortableText)}.join(u'|');
        // The submenu's entries follow directly after their parent's line and carry its name in
        // the first field, so the order of the lines is checked too.
        if (a->menu())
            flattenMenu(name, a->menu()->actions(), rows);
    }
}

}  // namespace

void TestStartup::initialState()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    QCOMPARE(f.windowTitle(), QStringLiteral("PAVIMO_pro"));
    // The state is a set of flags, so the maximized bit is tested on its own.
    QVERIFY(f.windowState() & Qt::WindowMaximized);
    QCOMPARE(fx.module.SelectedType, int16_t(100));
    QCOMPARE(fx.module.SelectedImage, int16_t(0));
    QCOMPARE(fx.module.CurrentCell, int16_t(0));
    QCOMPARE(fx.module.ActiveArchive, int16_t(0));
    QCOMPARE(fx.module.SmallStep, int16_t(1));
    QCOMPARE(fx.module.BigStep, int16_t(12));
    QCOMPARE(f.Combo1->currentText(), QStringLiteral("1"));
    QCOMPARE(f.Combo2->currentText(), QStringLiteral("8"));
    QCOMPARE(f.Combo3->currentText(), QStringLiteral("8"));
    QCOMPARE(f.Combo4->currentText(), QStringLiteral("0"));
    QCOMPARE(f.Combo5->currentText(), QStringLiteral("6"));
    QCOMPARE(f.Combo6->currentText(), QStringLiteral("6"));
    // The number in the tooltip is BigStep, 12, followed by two spaces.
    QCOMPARE(f.Command4->toolTip(), QStringLiteral("12  >>"));
    QVERIFY(f.Option2->isChecked());
    QVERIFY(!f.Text2->isEnabled());
    // The backslash is escaped: the label reads 170, one backslash, 0.
    QCOMPARE(f.Label6[0]->text(), QStringLiteral("170\\0"));
    QCOMPARE(startupReport(fx), QStringList{});
    QCOMPARE(f.ImageList1.Count(), int16_t(120));
}

void TestStartup::iconsAfterAStartOfZeroKeepTheirDesignPictures()
{
    // The callback runs on the program folder before the window starts, so start-up already reads
    // the altered file.
    EditorFixture fx([](const QString& folder) {
        // Line n holds the START of type n - 1, so the 0 on the fourth line belongs to type 3.
        writeText(folder + QStringLiteral("/BMP/archivio_A1/indiceliststart.txt"),
                  "1\r\n13\r\n25\r\n0\r\n49\r\n61\r\n73\r\n85\r\n97\r\n109\r\n");
    });
    Form1& f = *fx.form;
    // Images of different formats compare as unequal, so the expected pictures are converted to
    // the format the icon holds.
    const auto format = f.Image4[0]->picture().format();
    QCOMPARE(f.Image4[0]->picture(), f.ImageList1.Picture(1).convertToFormat(format));
    // Types count from 0 and pictures from 1: type 2 reads the third line, 25, and shows picture
    // 25.
    QCOMPARE(f.Image4[2]->picture(), f.ImageList1.Picture(25).convertToFormat(format));
    // The icons stop at type 3: from there on the design pictures stay, types 8 and 9 have none.
    for (int t = 3; t < 8; ++t)
        QCOMPARE(f.Image4[t]->picture(), tile_art::designTypeIcon(t).convertToFormat(format));
    QVERIFY(!f.Image4[8]->hasPicture());
    QVERIFY(!f.Image4[9]->hasPicture());
    QCOMPARE(startupReport(fx), QStringList{});
}

void TestStartup::menuBarAsStored()
{
    EditorFixture fx;
    QStringList rows;
    flattenMenu(QStringLiteral("bar"), fx.form->menuBar()->actions(), rows);
    // Captions are compared to the last space. nul2 has an empty caption but is no separator,
    // hence no "-" in its line.
    const QStringList expected = {
        QStringLiteral("bar|mnfile|    File                      |"),
        QStringLiteral("mnfile|nul2||"),
        QStringLiteral("mnfile|nul1|-|"),
        QStringLiteral("mnfile|MnFileNuovo|Nuovo          |Ctrl+N"),
        QStringLiteral("mnfile|nulll|-|"),
        QStringLiteral("mnfile|mnApri|Apri|Ctrl+A"),
        QStringLiteral("mnfile|null4|-|"),
        QStringLiteral("mnfile|mnfilesalva|Salva con nome...       |Ctrl+S"),
        QStringLiteral("mnfile|mnfilenull5|-|"),
        QStringLiteral("mnfile|mnfileStampa|Stampa...     |Ctrl+P"),
        QStringLiteral("mnfile|mnfilenull21|-|"),
        QStringLiteral("mnfile|mnfilechiudi|Chiudi    |Ctrl+C"),
        QStringLiteral("mnfile|nul667|-|"),
        QStringLiteral("bar|Mnstrum|Strumenti               |"),
        QStringLiteral("Mnstrum|nullst1|-|"),
        QStringLiteral("Mnstrum|MnstrMarcatori|Marcatori Celle e Testo|"),
        QStringLiteral("MnstrMarcatori|mnstrplotesavuoti|Marca Bordo Esagoni|F3"),
        QStringLiteral("MnstrMarcatori|nu324|-|"),
        QStringLiteral("MnstrMarcatori|MnStrumCelleVuote|Marca Celle Vuote|F4"),
        QStringLiteral("MnstrMarcatori|null34e|-|"),
        QStringLiteral("MnstrMarcatori|MnStrumPulisciCelleVuote|Pulisci Celle Vuote|Shift+F4"),
        QStringLiteral("MnstrMarcatori|strnul2|-|"),
        QStringLiteral("MnstrMarcatori|MnstrNumeraCelleVuote|Numera Celle Vuote|F5"),
        QStringLiteral("MnstrMarcatori|null456t|-|"),
        QStringLiteral("MnstrMarcatori|mnstrBordo|Disegna Bordo Tavolo|Ctrl+T"),
        QStringLiteral("MnstrMarcatori|nul4r5|-|"),
        QStringLiteral("MnstrMarcatori|strattivatestoGestione|Marcatore Testo Grafico|"),
        QStringLiteral("strattivatestoGestione|strattivatesto|Attiva Testo|F1"),
        QStringLiteral("strattivatestoGestione|nul345|-|"),
        QStringLiteral("strattivatestoGestione|strDisattivaTesto|Disattiva Testo|F2"),
        QStringLiteral("strattivatestoGestione|nulll00|-|"),
        QStringLiteral("MnstrMarcatori|nul980|-|"),
        QStringLiteral("Mnstrum|null56|-|"),
        QStringLiteral("Mnstrum|mnStrOpzioni|Opzioni...|"),
        QStringLiteral("Mnstrum|null334|-|"),
        QStringLiteral("bar|mnabout|Help                         |"),
        QStringLiteral("mnabout|mnaboutnul1|-|"),
        QStringLiteral("mnabout|mnaboutinfo|?|"),
        QStringLiteral("mnabout|nul88|-|"),
        QStringLiteral("mnabout|mnhelpabout|About|"),
        QStringLiteral("mnabout|nu88|-|"),
        QStringLiteral("bar|Mnsetup|Setup    |"),
        QStringLiteral("Mnsetup|nu889|-|"),
        QStringLiteral("Mnsetup|mnstuplistaimmagini|Set up Lista Immagini|"),
        QStringLiteral("Mnsetup|nu767|-|"),
    };
    QCOMPARE(rows, expected);

    // The empty entry shows and runs nothing.
    Form1& f = *fx.form;
    QVERIFY(f.nul2->isVisible() && f.nul2->isEnabled());
    // Holds its own copy of the board, since a QImage detaches when the other one is painted on;
    // later drawing cannot change it.
    const QImage board = f.Picture1->surface().image();
    f.nul2->trigger();
    QCOMPARE(f.Picture1->surface().image(), board);
    QVERIFY(fx.dialogs.messages.isEmpty());
}

void TestStartup::stepTooltips()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    QCOMPARE(f.Command1->toolTip(), QStringLiteral("<  1"));
    QCOMPARE(f.Command3->toolTip(), QStringLiteral("<< 12"));
    QCOMPARE(f.Command2->toolTip(), QStringLiteral("1  >"));
    QCOMPARE(f.Command4->toolTip(), QStringLiteral("12  >>"));
    // Empty and null strings compare as equal, so this accepts a tooltip that was never set and
    // one set to nothing.
    for (QPushButton* b : {f.Command7, f.Command8, f.Command9, f.Command10})
        QCOMPARE(b->toolTip(), QString());
}

void TestStartup::previewsAtTheirDesignPlacesBeforeTheFirstMove()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    // Needed for the isVisible() checks: a child is not visible until its window is shown.
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // The design places count from inside the frame of Picture1, so its width is added to both
    // coordinates.
    const QPoint border(f.Picture1->frameWidth(), f.Picture1->frameWidth());
    QVERIFY(f.Picture4->isVisible());
    // At 96 dots per inch 15 twips make a pixel: 5760, 6000, 765 and 645 twips become 384, 400, 51
    // and 43 pixels, before the shift by the border.
    QCOMPARE(f.Picture4->geometry(), twips::rect(5760, 6000, 765, 645).translated(border));
    QCOMPARE(f.Picture4->surface().picture(), tile_art::hexOutline().convertToFormat(QImage::Format_RGB32));
    QVERIFY(f.Label4->isVisible());
    QCOMPARE(f.Label4->pos(), twips::point(4680, 6120) + border);
    QCOMPARE(f.Label4->text(), QString());
    QCOMPARE(f.Label4->palette().color(QPalette::Window), QColor(0x80, 0x80, 0x80));
}

void TestStartup::usedCountersStartAtZero()
{
    EditorFixture fx([](const QString& folder) {
        // Whatever the stock says, nothing is used at start.
        writeText(folder + QStringLiteral("/data/Pavdispo.txt"), "3\r\n-2\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n9\r\n");
    });
    Form1& f = *fx.form;
    for (int t = 0; t < 10; ++t) {
        // The module counts types from 1 to 10 and the labels from 0 to 9, hence t + 1 beside t.
        QCOMPARE(fx.module.UsedCount[t + 1], int16_t(0));
        QCOMPARE(f.Label18[t]->text(), QStringLiteral("0"));
    }
    QCOMPARE(f.Label16[1]->text(), QStringLiteral("0"));
    // Index 1 is the second line of the stock file; the negative stock is shown as it stands.
    QCOMPARE(f.Label17[1]->text(), QStringLiteral("-2"));
    // The sum of the ten stock lines: 3 - 2 + 9 = 10. A negative stock lowers the total.
    QCOMPARE(f.Label16[0]->text(), QStringLiteral("10"));
    QCOMPARE(f.Label6[0]->text(), QStringLiteral("170\\0"));
}

void TestStartup::menuShortcutsWinOverTextBoxes()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    f.show();
    f.activateWindow();
    // Shortcuts and focus work only in the active window, so typing must wait for it.
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // Text2 is disabled after start-up; turning text mode on enables it and gives it the focus.
    f.MenuTextModeOn();
    QVERIFY(f.Text2->hasFocus());
    // Some text has to be there, or the check for an empty selection would pass even if select-all
    // had run.
    QTest::keyClicks(f.Text2, QStringLiteral("abc"));
    // Ctrl+A is "Apri", not the text box's select-all.
    QTest::keyClick(f.Text2, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(fx.dialogs.openShown.size(), 1);
    QCOMPARE(f.Text2->selectedText(), QString());
    // The line edit inside an editable combo box is a widget of its own with the same Ctrl+A, so
    // it is tried separately.
    f.Combo3->lineEdit()->setFocus();
    QTest::keyClick(f.Combo3->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(fx.dialogs.openShown.size(), 2);
}

void TestStartup::windowMadeSmallerCutsOffItsControls()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    // Start-up leaves the window maximized; it has to return to normal before a size can be set.
    f.showNormal();
    f.resize(f.DesignSize());
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // The window system may apply a new size later, so the comparison is repeated until it holds
    // or times out.
    QTRY_COMPARE(f.size(), f.DesignSize());
    const QList<QWidget*> controls = {f.Picture1, f.Frame4, f.Frame2, f.Frame1, f.Frame8, f.Label8};
    QList<QRect> placed;
    for (QWidget* w : controls)
        placed << w->geometry();

    const QSize small(400, 300);
    f.resize(small);
    QTRY_COMPARE(f.size(), small);
    // Makes sure the window is really too small for the controls; otherwise their unchanged places
    // would prove nothing.
    QVERIFY(f.client->width() < f.Frame4->geometry().right());
    QVERIFY(f.client->height() < f.Label8->geometry().bottom());
    for (int i = 0; i < controls.size(); ++i)
        QCOMPARE(controls[i]->geometry(), placed[i]);

    f.resize(f.DesignSize());
    QTRY_COMPARE(f.size(), f.DesignSize());
    // At the design size the lowest control checked fits entirely inside the client area again.
    QVERIFY(f.client->rect().contains(f.Label8->geometry()));
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
