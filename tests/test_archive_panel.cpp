/*
 * Moves and clicks the mouse over the main window's archive panel and checks that the type icons,
 * the sub-menu frame, the picture strip and the Module1 state agree. Each test builds a fixture of
 * its own, so no selection or shortened list carries over to the next. Tests that need odd archive
 * data cut the list and write START values straight into the module once the window is up, then
 * let a hover or click read them; iconsStopAtStartZero instead puts its zero into the index file.
 */
#include "support/editor_fixture.h"
#include "support/gui_driver.h"

#include "tile_art/tile_art.h"
#include "platform/image_box.h"
#include "platform/number_file.h"
#include "platform/picture_box.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// What each sub-menu entry offers: an image index, or -1 for a hidden entry.
void verifyEntries(Form1& f, const QList<int>& offered)
{
    // Entry k is Image1[k] but SubMenuStart[k + 1], which counts from 1. A failed check returns
    // from this helper alone, and the calling test goes on.
    for (int k = 0; k < 4; ++k) {
        const QString at = QStringLiteral("entry %1").arg(k);
        QCOMPARE(f.Image1[k]->isVisible(), offered[k] > 0);
        if (offered[k] > 0) {
            QVERIFY2(samePicture(f.Image1[k]->picture(), f.ActiveImageList().Picture(offered[k])), qPrintable(at));
            QCOMPARE(int(f.m.SubMenuStart[k + 1]), offered[k]);
        }
    }
}

}  // namespace

// The archive panel: type icons, the floating sub-menu and the switch between the two archives.
class TestArchivePanel : public QObject {
    Q_OBJECT
private slots:
    void iconsStopAtStartZero();
    void subMenuEntries_data();
    void subMenuEntries();
    void subMenuPlace_data();
    void subMenuPlace();
    void typeClick_data();
    void typeClick();
    void hoverAfterPickChangesType();
    void subMenuEntryClick();
    void subMenuOverEverything();
    void archiveSwitch();
    void archiveSwitchKeepsRaisedSlot();
    void optionAlreadyOnRunsNothing();
};

void TestArchivePanel::iconsStopAtStartZero()
{
    EditorFixture fx([](const QString& folder) {
        QList<int16_t> starts;
        // The START values are 1, 13, 25, 0, 49 and so on, so the types after the zero have usable
        // values of their own.
        for (int t = 0; t < 10; ++t)
            starts << int16_t(t == 3 ? 0 : 1 + 12 * t);
        writeText(folder + QStringLiteral("/BMP/archivio_A1/indiceliststart.txt"), number_file::format(starts));
    });
    Form1& f = *fx.form;
    QCOMPARE(fx.module.TipoListA[4][1], int16_t(0));
    for (int t = 0; t < 3; ++t)
        QVERIFY(samePicture(f.Image4[t]->picture(), f.ImageList1.Picture(1 + 12 * t)));
    // The zero ends the filling: types 4 to 7 keep their design icons although their STARTs, 49 to
    // 85, lie within the archive.
    for (int t = 3; t < 8; ++t)
        QVERIFY(samePicture(f.Image4[t]->picture(), tile_art::designTypeIcon(t)));
    QVERIFY(!f.Image4[8]->hasPicture());
    QVERIFY(!f.Image4[9]->hasPicture());
}

void TestArchivePanel::subMenuEntries_data()
{
    QTest::addColumn<bool>("archiveB");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QList<int>>("offered");
    // Entry k offers START + k * step when that lies between 1 and one below the count. With 19
    // pictures the fourth, 1 + 3 * 6 = 19, is left out; with 20 it is offered.
    QTest::newRow("count 19: the last image is not offered") << false << 19 << 1 << "6" << QList<int>{1, 7, 13, -1};
    QTest::newRow("count 20: all four") << false << 20 << 1 << "6" << QList<int>{1, 7, 13, 19};
    QTest::newRow("START equal to the count") << false << 120 << 120 << "6" << QList<int>{-1, -1, -1, -1};
    // An entry out of range does not end the row: 0 is hidden, while 6, 12 and 18 still follow.
    QTest::newRow("START 0") << false << 120 << 0 << "6" << QList<int>{-1, 6, 12, 18};
    QTest::newRow("START above the count") << false << 120 << 500 << "6" << QList<int>{-1, -1, -1, -1};
    QTest::newRow("negative START") << false << 120 << -5 << "6" << QList<int>{-1, 1, 7, 13};
    // The second entry, 30013, is above the count. The sums after it, 60013 and 90013, do not fit
    // an int16_t, and those entries have to stay hidden too.
    QTest::newRow("step beyond 16 bits") << false << 120 << 13 << "30000" << QList<int>{13, -1, -1, -1};
    QTest::newRow("empty archive") << false << 0 << 1 << "6" << QList<int>{-1, -1, -1, -1};
    QTest::newRow("archive B uses its own step") << true << 120 << 1 << "9" << QList<int>{1, 10, 19, 28};
}

void TestArchivePanel::subMenuEntries()
{
    QFETCH(bool, archiveB);
    QFETCH(int, count);
    QFETCH(int, start);
    QFETCH(QString, step);
    QFETCH(QList<int>, offered);
    EditorFixture fx;
    Form1& f = *fx.form;
    showWindow(fx);
    // The switch comes first, because cutList and the START below go to whichever archive is
    // active. Archive B takes its step from Combo6, archive A from Combo5.
    if (archiveB) {
        click(f.Option4);
        QCOMPARE(fx.module.ActiveArchive, int16_t(1));
        f.Combo6->setEditText(step);
    } else {
        f.Combo5->setEditText(step);
    }
    cutList(f.ActiveImageList(), count);
    fx.module.ActiveTipoList()[3][1] = int16_t(start);
    // The markers 91 to 94 show at the end whether a hidden entry's slot was written: it has to
    // keep its marker.
    fx.module.SubMenuStart = {0, 91, 92, 93, 94};

    hover(f.Image4[2]);
    QVERIFY(f.Frame9->isVisible());
    QCOMPARE(f.Frame9->title(), QStringLiteral("Ind.Tipo:2"));
    QCOMPARE(fx.module.SelectedType, int16_t(2));
    // The strip start takes START as it stands, out-of-range values such as 500 and -5 included.
    QCOMPARE(int(fx.module.StripStart), start);
    verifyEntries(f, offered);
    for (int k = 0; k < 4; ++k)
        if (offered[k] < 0)
            QCOMPARE(int(fx.module.SubMenuStart[k + 1]), 91 + k);
}

void TestArchivePanel::subMenuPlace_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("top");
    // The frame's top is 720 twips per type: 4 * 720 = 2880 and 9 * 720 = 6480.
    QTest::newRow("icon 0") << 0 << 0;
    QTest::newRow("icon 4") << 4 << 2880;
    QTest::newRow("icon 9") << 9 << 6480;
}

void TestArchivePanel::subMenuPlace()
{
    QFETCH(int, type);
    QFETCH(int, top);
    EditorFixture fx;
    Form1& f = *fx.form;
    showWindow(fx);
    // Another icon is visited first, so the sub-menu has to move here from that icon's height.
    hover(f.Image4[type == 0 ? 5 : 0]);
    hover(f.Image4[type]);
    QVERIFY(f.Frame9->isVisible());
    QCOMPARE(f.Frame9->y(), twips::px(top));
    QCOMPARE(f.Frame9->x(), twips::px(12480));
    QCOMPARE(f.Frame9->title(), QStringLiteral("Ind.Tipo:%1").arg(type));
    // Leaving the icon leaves the sub-menu shown.
    hover(f.Frame2);
    QVERIFY(f.Frame9->isVisible());
}

void TestArchivePanel::typeClick_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("filled");
    // The strip runs past the type's END (8) into the next types.
    QTest::newRow("START 5 END 8") << 120 << 5 << 5 << 12;
    // From 120 on there is one picture left. The strip does show the last picture, which the
    // sub-menu does not offer.
    QTest::newRow("START equal to the count") << 120 << 120 << 120 << 1;
    QTest::newRow("START 0") << 120 << 0 << 0 << 0;
    QTest::newRow("START above the count") << 120 << 500 << 0 << 0;
    QTest::newRow("negative START") << 120 << -3 << 0 << 0;
    QTest::newRow("empty archive") << 0 << 1 << 0 << 0;
}

void TestArchivePanel::typeClick()
{
    QFETCH(int, count);
    QFETCH(int, start);
    QFETCH(int, first);
    QFETCH(int, filled);
    EditorFixture fx;
    Form1& f = *fx.form;
    showWindow(fx);
    // A tile picked and raised, then a type click lowers it and frames its icon.
    click(f.Command2);
    click(f.Image5[2]);
    // The strip starts at picture 1, so slot 2 holds picture 3. It is kept here because the list
    // is cut below, and a count of 0 removes it from there.
    const QImage picked = f.ImageList1.Picture(3);
    // A raised slot stands at 200 twips, a resting one at 360.
    QCOMPARE(f.Image5[2]->y(), twips::px(200));
    click(f.Image4[0]);
    QVERIFY(f.Image4[0]->border());
    QCOMPARE(f.Image5[2]->y(), twips::px(360));
    QCOMPARE(fx.module.SelectedImage, int16_t(0));

    cutList(f.ImageList1, count);
    // Row 4 belongs to type 3; column 1 is START and column 2 is END.
    fx.module.TipoListA[4] = {0, int16_t(start), 8};
    // The sub-menu is opened first, so that the click has something to hide.
    hover(f.Image4[3]);
    QVERIFY(f.Frame9->isVisible());
    click(f.Image4[3]);

    QVERIFY(!f.Frame9->isVisible());
    QCOMPARE(fx.module.SelectedType, int16_t(3));
    QCOMPARE(fx.module.SelectedImage, int16_t(0));
    for (int t = 0; t < 10; ++t)
        QCOMPARE(f.Image4[t]->border(), t == 3);
    for (int k = 0; k < 12; ++k) {
        QCOMPARE(f.Image5[k]->y(), twips::px(360));
        QVERIFY(!f.Image5[k]->border());
    }
    verifyStrip(f, first, filled);
    // The hover preview keeps the tile picked before.
    QVERIFY(samePicture(f.Picture4->surface().picture(), picked));
}

void TestArchivePanel::hoverAfterPickChangesType()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    showWindow(fx);
    click(f.Command2);
    click(f.Image5[2]);
    QCOMPARE(fx.module.SelectedType, int16_t(0));
    // Hovering moves the type but keeps the pick: type 6 is now selected while picture 3, picked
    // under type 0, stays selected and raised.
    hover(f.Image4[6]);
    QCOMPARE(fx.module.SelectedType, int16_t(6));
    QCOMPARE(fx.module.SelectedImage, int16_t(3));
    QCOMPARE(f.Image5[2]->y(), twips::px(200));
    QVERIFY(f.Image5[2]->border());
}

void TestArchivePanel::subMenuEntryClick()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    showWindow(fx);
    click(f.Command2);
    click(f.Image5[0]);
    QCOMPARE(fx.module.SelectedImage, int16_t(1));
    hover(f.Image4[1]);
    verifyEntries(f, {13, 19, 25, 31});

    // Entry 2 offers 13 + 2 * 6 = 25. Unlike a click on a type icon this leaves the sub-menu open,
    // but it drops the picked tile just the same.
    click(f.Image1[2]);
    QCOMPARE(fx.module.StripStart, int16_t(25));
    verifyStrip(f, 25, 12);
    QCOMPARE(fx.module.SelectedImage, int16_t(0));
    QCOMPARE(fx.module.SelectedType, int16_t(1));
    QVERIFY(f.Frame9->isVisible());
    verifyEntries(f, {13, 19, 25, 31});
    QCOMPARE(f.Image5[0]->y(), twips::px(360));
    QVERIFY(!f.Image5[0]->border());
}

void TestArchivePanel::subMenuOverEverything()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    showWindow(fx);
    // Lower down the sub-menu reaches over the logo frame and the logo below it.
    for (int t = 0; t < 10; ++t) {
        hover(f.Image4[t]);
        for (ImageBox* entry : f.Image1) {
            if (!entry->isVisible())
                continue;
            // childAt takes points in the client's coordinates, hence the mapping. It returns the
            // topmost child at the point, so a widget lying over the entry makes the check fail.
            const QRect area(entry->mapTo(f.client, QPoint(0, 0)), entry->size());
            for (const QPoint p : {area.topLeft(), area.center()})
                QVERIFY2(f.client->childAt(p) == entry, qPrintable(QStringLiteral("type %1, %2").arg(t).arg(entry->objectName())));
        }
    }
    hover(f.Image4[8]);
    verifyEntries(f, {97, 103, 109, 115});
    QCOMPARE(shownToolTip(f.Image1[0]), QString());
    QCOMPARE(shownToolTip(f.Image4[8]), QString());
    // The lower left corner of the frame lies off the entries, so the frame's own tooltip shows
    // there.
    QCOMPARE(shownToolTip(f.Frame9, QPoint(4, f.Frame9->height() - 4)), QStringLiteral("Sub-Menu Archivio "));
    clickThroughWindow(f.Image1[3]);
    QCOMPARE(fx.module.StripStart, int16_t(115));
    // Pictures 115 to 120 fill six slots; the other six stay empty.
    verifyStrip(f, 115, 6);
}

void TestArchivePanel::archiveSwitch()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    showWindow(fx);
    const QString available = f.Label16[0]->text();
    const QString used = f.Label16[1]->text();
    click(f.Image4[2]);
    // The click on the icon closed the sub-menu, so it takes a new hover to have it open when the
    // archive changes.
    hover(f.Image4[2]);
    QVERIFY(f.Frame9->isVisible());

    click(f.Option4);
    QCOMPARE(fx.module.ActiveArchive, int16_t(1));
    QVERIFY(!f.Frame9->isVisible());
    // The switch empties the strip and drops the pick, yet type 2 stays selected and StripStart
    // reads 25.
    verifyStrip(f, 1, 0);
    QCOMPARE(fx.module.SelectedImage, int16_t(0));
    QCOMPARE(fx.module.SelectedType, int16_t(2));
    QCOMPARE(fx.module.StripStart, int16_t(25));
    for (int t = 0; t < 10; ++t) {
        QCOMPARE(f.Image4[t]->border(), t == 2);
        QVERIFY(!f.Label17[t]->isVisible());
        QVERIFY(!f.Label18[t]->isVisible());
        QVERIFY(samePicture(f.Image4[t]->picture(), f.ImageList2.Picture(fx.module.TipoListB[t + 1][1])));
    }
    QVERIFY(f.Label16[0]->isVisible());
    QVERIFY(f.Label16[1]->isVisible());
    QCOMPARE(f.Label16[0]->text(), available);
    QCOMPARE(f.Label16[1]->text(), used);

    // The strip now browses archive B.
    click(f.Command2);
    // Command2 begins at picture 1 here, although StripStart stood at 25.
    verifyStrip(f, 1, 12);
    QVERIFY(samePicture(f.Image5[0]->picture(), f.ImageList2.Picture(1)));

    click(f.Option3);
    QCOMPARE(fx.module.ActiveArchive, int16_t(0));
    verifyStrip(f, 1, 0);
    for (int t = 0; t < 10; ++t) {
        QVERIFY(f.Label17[t]->isVisible());
        QVERIFY(f.Label18[t]->isVisible());
        QCOMPARE(f.Label17[t]->text(), QString::number(fx.module.AvailableCount[t + 1]));
        QVERIFY(samePicture(f.Image4[t]->picture(), f.ImageList1.Picture(fx.module.TipoListA[t + 1][1])));
    }
    QVERIFY(f.Image4[2]->border());
}

void TestArchivePanel::archiveSwitchKeepsRaisedSlot()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    showWindow(fx);
    click(f.Command2);
    click(f.Image5[5]);
    click(f.Option4);
    QCOMPARE(fx.module.SelectedImage, int16_t(0));
    // The switch clears the slot's border and picture but not its raised height, and the preview
    // still shows picture 6 of archive A.
    QCOMPARE(f.Image5[5]->y(), twips::px(200));
    QVERIFY(!f.Image5[5]->border());
    QVERIFY(!f.Image5[5]->hasPicture());
    QVERIFY(samePicture(f.Picture4->surface().picture(), f.ImageList1.Picture(6)));
    // The next scroll lowers it.
    click(f.Command2);
    QCOMPARE(f.Image5[5]->y(), twips::px(360));
}

void TestArchivePanel::optionAlreadyOnRunsNothing()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    showWindow(fx);
    click(f.Command2);
    click(f.Image5[1]);
    // Setting a radio button that is already on emits no toggled signal, so strip and pick
    // survive. Turning Option4 on from code, further down, runs the same switch as a click.
    f.Option3->setChecked(true);
    verifyStrip(f, 1, 12);
    QCOMPARE(fx.module.SelectedImage, int16_t(2));
    f.Option4->setChecked(true);
    QCOMPARE(fx.module.ActiveArchive, int16_t(1));
    verifyStrip(f, 1, 0);
    QCOMPARE(fx.module.SelectedImage, int16_t(0));
}

// Widgets need the QApplication that QTEST_MAIN creates. The moc file is included after it because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestArchivePanel)
#include "test_archive_panel.moc"
