/*
 * Drives the editor window as a user would, with clicks, hovers and edited step boxes, and checks
 * what the strip of twelve slots then shows. Each test builds its own EditorFixture, so no state
 * passes between tests; the form is reached through fx.form and the variables it shares, such as
 * SelectedImage and SelectedType, through fx.module. A test that picks a slot first fills the
 * strip with a scroll button or a type icon, because the strip starts empty. The _data methods
 * hold the rows that QtTest feeds one by one to the method of the same name.
 */
#include "support/editor_fixture.h"
#include "support/gui_driver.h"

#include "platform/image_box.h"
#include "platform/picture_box.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Every slot lowered to its resting top and unframed.
void verifyLowered(Form1& f)
{
    // 360 is in twips and goes through twips::px before it is compared with a widget position. A
    // picked slot stands higher, at 200.
    for (int k = 0; k < 12; ++k) {
        QCOMPARE(f.Image5[k]->y(), twips::px(360));
        QVERIFY(!f.Image5[k]->border());
    }
}

}  // namespace

// The tile strip: scrolling by the steps, picking a slot and the type of the picked tile.
class TestStrip : public QObject {
    Q_OBJECT
private slots:
    void scroll_data();
    void scroll();
    void scrollUnpicksAndLowers();
    void pickSlot();
    void pickNothing_data();
    void pickNothing();
    void pickedType_data();
    void pickedType();
    void stripRangeForType();
    void smallStepActsAtOnce();
    void hugeStep_data();
    void hugeStep();
    void emptyArchive();
    void shownTooltips();
};

// The new first picture is the old one plus or minus the step, held between 1 and the archive's
// count, and an empty strip counts as position 0. So > gives 0 + 1 = 1, >> gives 0 + 12 = 12, and
// < gives -1, raised to 1. A slot is filled while its number does not pass the count: an archive
// of 5 fills 5 slots.
void TestStrip::scroll_data()
{
    QTest::addColumn<int>("archive");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("filled");
    const QStringList none;
    QTest::newRow("> on the empty strip") << 30 << none << "Command2" << 1 << 12;
    QTest::newRow("left > on the empty strip") << 30 << none << "Command7" << 1 << 12;
    QTest::newRow("< on the empty strip") << 30 << none << "Command1" << 1 << 12;
    QTest::newRow("right < on the empty strip") << 30 << none << "Command9" << 1 << 12;
    QTest::newRow(">> on the empty strip") << 30 << none << "Command4" << 12 << 12;
    QTest::newRow("left >> on the empty strip") << 30 << none << "Command8" << 12 << 12;
    QTest::newRow("archive of 5") << 5 << none << "Command2" << 1 << 5;
    // The three presses lead to 12, 24 and 25; the next would reach 37 and is held at 30, so one
    // slot is filled.
    QTest::newRow(">> from 25..30 leaves only 30") << 30 << QStringList{"Command4", "Command4", "Command2"} << "Command4" << 30 << 1;
    QTest::newRow("<< from 1..12 stays") << 30 << QStringList{"Command2"} << "Command3" << 1 << 12;
    QTest::newRow("right << from 13") << 30 << QStringList{"Command4", "Command2"} << "Command10" << 1 << 12;
    QTest::newRow("< from 12") << 30 << QStringList{"Command4"} << "Command1" << 11 << 12;
}

void TestStrip::scroll()
{
    QFETCH(int, archive);
    QFETCH(QStringList, before);
    QFETCH(QString, button);
    QFETCH(int, first);
    QFETCH(int, filled);
    EditorFixture fx;
    Form1& f = *fx.form;
    showWindow(fx);
    // The archive is cut before the first press, because a scroll fills the slots from the list as
    // it is at that moment.
    cutList(f.ImageList1, archive);
    for (const QString& b : before)
        clickButton(f, b);
    clickButton(f, button);
    verifyStrip(f, first, filled);
    QCOMPARE(fx.module.SelectedImage, int16_t(0));
    QCOMPARE(f.Image5[0]->size(), QSize(49, 41));
}

void TestStrip::scrollUnpicksAndLowers()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    showWindow(fx);
    click(f.Command2);
    click(f.Image5[4]);
    QCOMPARE(fx.module.SelectedImage, int16_t(5));
    // The strip stands at 1, so << has nowhere to go: 1 - 12 is held at 1. The press must still
    // drop the pick and lower the slot, while Picture4 keeps the picture last picked.
    click(f.Command3);
    verifyStrip(f, 1, 12);
    verifyLowered(f);
    QCOMPARE(f.Image5[4]->height(), 41);
    QCOMPARE(fx.module.SelectedImage, int16_t(0));
    QVERIFY(samePicture(f.Picture4->surface().picture(), f.ImageList1.Picture(5)));
}

void TestStrip::pickSlot()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    showWindow(fx);
    click(f.Image4[1]);  // frames icon 1 and shows 13..24
    QVERIFY(f.Image4[1]->border());
    click(f.Command1);   // 12..23
    // The hover opens the sub-menu and moves SelectedType to 7, so that the pick below has another
    // type to replace and an open sub-menu to close.
    hover(f.Image4[7]);
    QVERIFY(f.Frame9->isVisible());
    QCOMPARE(fx.module.SelectedType, int16_t(7));

    click(f.Image5[3]);
    // Slot 3 of a strip that starts at 12 holds 12 + 3 = 15, which lies in type 1, whose pictures
    // start at 13.
    QCOMPARE(f.Label10[3]->text(), QStringLiteral("15"));
    QCOMPARE(fx.module.SelectedImage, int16_t(15));
    QCOMPARE(fx.module.SelectedType, int16_t(1));
    QCOMPARE(f.Image5[3]->y(), twips::px(200));
    QVERIFY(f.Image5[3]->border());
    for (int k = 0; k < 12; ++k) {
        if (k == 3)
            continue;
        QCOMPARE(f.Image5[k]->y(), twips::px(360));
        QVERIFY(!f.Image5[k]->border());
    }
    QVERIFY(samePicture(f.Picture4->surface().picture(), f.ImageList1.Picture(15)));
    // Pictures 14 and 15 must differ, or the check above could not tell a pick that is one off.
    QVERIFY(!samePicture(f.Picture4->surface().picture(), f.ImageList1.Picture(14)));
    for (int t = 0; t < 10; ++t)
        QVERIFY(!f.Image4[t]->border());
    QVERIFY(!f.Frame9->isVisible());

    // A pick of another slot lowers the first.
    click(f.Image5[0]);
    // Slot 0 holds 12, the last picture of type 0, so the type changes along with the slot.
    QCOMPARE(fx.module.SelectedImage, int16_t(12));
    QCOMPARE(fx.module.SelectedType, int16_t(0));
    QCOMPARE(f.Image5[3]->y(), twips::px(360));
    QVERIFY(!f.Image5[3]->border());
    QCOMPARE(f.Image5[0]->y(), twips::px(200));
}

// Both rows click a slot that gives no picture: slot 7 would be 115 + 7 = 122, above 120, and slot
// 4 still carries the label 119 after the archive has shrunk to 117.
void TestStrip::pickNothing_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("archiveAfterFill");
    // The strip shows 115..120 with slots 6..11 empty; type 9 runs from 115.
    QTest::newRow("empty slot") << 7 << 120;
    // The archive was reloaded with fewer pictures than the strip still shows.
    QTest::newRow("label above the count") << 4 << 117;
}

void TestStrip::pickNothing()
{
    QFETCH(int, slot);
    QFETCH(int, archiveAfterFill);
    EditorFixture fx;
    Form1& f = *fx.form;
    showWindow(fx);
    // Row t + 1 of the table belongs to type t and column 1 is its START, so this moves type 9 to
    // 115 and leaves it six pictures.
    fx.module.TipoListA[10][1] = 115;
    click(f.Image4[9]);
    verifyStrip(f, 115, 6);
    click(f.Image5[1]);
    QCOMPARE(fx.module.SelectedImage, int16_t(116));
    QCOMPARE(fx.module.SelectedType, int16_t(9));
    cutList(f.ImageList1, archiveAfterFill);

    click(f.Image5[slot]);
    QCOMPARE(fx.module.SelectedImage, int16_t(0));
    QCOMPARE(fx.module.SelectedType, int16_t(9));
    verifyLowered(f);
    // The click on nothing leaves the last picked picture in Picture4. 116 still exists in an
    // archive of 117, so it can be compared in both rows.
    QVERIFY(samePicture(f.Picture4->surface().picture(), f.ImageList1.Picture(116)));
    QCOMPARE(f.Label10[slot]->text(), slot < 6 ? QString::number(115 + slot) : QString());
}

// The clicked picture is 12 + slot: slots 5, 9, 8 and 11 give 17, 21, 20 and 23. Where ranges
// overlap the lower type is expected. With type 3 ending at 22, picture 23 belongs to no type and
// 100 is expected.
void TestStrip::pickedType_data()
{
    QTest::addColumn<int>("endOfType3");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("type");
    // The strip shows 12..23; types 0 and 1 end below 10, type 2 is 10..20, type 3 starts at 15.
    QTest::newRow("17 in types 2 and 3") << 25 << 5 << 2;
    QTest::newRow("21 only in type 3") << 25 << 9 << 3;
    QTest::newRow("20, the END of type 2") << 25 << 8 << 2;
    QTest::newRow("23 beyond every END keeps no type") << 22 << 11 << 100;
}

void TestStrip::pickedType()
{
    QFETCH(int, endOfType3);
    QFETCH(int, slot);
    QFETCH(int, type);
    EditorFixture fx;
    Form1& f = *fx.form;
    showWindow(fx);
    TipoList& tipo = fx.module.TipoListA;
    // Zeroing the whole table first leaves types 4 to 9 without pictures, so they cannot claim the
    // clicked one.
    tipo = {};
    tipo[1] = {0, 1, 4};
    tipo[2] = {0, 5, 9};
    tipo[3] = {0, 10, 20};
    tipo[4] = {0, 15, int16_t(endOfType3)};
    click(f.Command4);
    click(f.Image5[slot]);
    QCOMPARE(fx.module.SelectedType, int16_t(type));
}

// Calls the method directly, without showing the window. With 100 there is no range to take and
// StripStart stays; type 2 starts at 1 + 2 * 12 = 25.
void TestStrip::stripRangeForType()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    fx.module.StripStart = 5;
    fx.module.SelectedType = 100;
    f.SetStripRangeForType();
    QCOMPARE(fx.module.StripStart, int16_t(5));
    fx.module.SelectedType = 2;
    f.SetStripRangeForType();
    QCOMPARE(fx.module.StripStart, int16_t(25));
}

// Combo1 holds the step of > and <. The next click already uses the new text, with no Enter in
// between: 1 + 3 = 4, then 4 - 2 = 2.
void TestStrip::smallStepActsAtOnce()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    showWindow(fx);
    click(f.Command2);
    f.Combo1->setEditText(QStringLiteral("3"));
    click(f.Command2);
    verifyStrip(f, 4, 12);
    f.Combo1->setEditText(QStringLiteral("2"));
    click(f.Command1);
    verifyStrip(f, 2, 12);
}

// Combo2 holds the step of >> and <<, a 16-bit number. Going back by -32768 moves forward and ends
// at the last picture, 120. 99999 does not fit, so the step stays 12 and 1 + 12 = 13.
void TestStrip::hugeStep_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("filled");
    const QStringList fromOne{"Command2"};
    QTest::newRow("32767 forward from 1") << "32767" << fromOne << "Command4" << 120 << 1;
    QTest::newRow("32767 forward from the last") << "32767" << QStringList{"Command4"} << "Command4" << 120 << 1;
    QTest::newRow("32767 back") << "32767" << fromOne << "Command3" << 1 << 12;
    QTest::newRow("-32768 forward") << "-32768" << fromOne << "Command4" << 1 << 12;
    QTest::newRow("-32768 back") << "-32768" << fromOne << "Command3" << 120 << 1;
    QTest::newRow("out of range keeps 12") << "99999" << fromOne << "Command4" << 13 << 12;
}

void TestStrip::hugeStep()
{
    QFETCH(QString, step);
    QFETCH(QStringList, before);
    QFETCH(QString, button);
    QFETCH(int, first);
    QFETCH(int, filled);
    EditorFixture fx;
    Form1& f = *fx.form;
    showWindow(fx);
    f.Combo2->setEditText(step);
    for (const QString& b : before)
        clickButton(f, b);
    clickButton(f, button);
    verifyStrip(f, first, filled);
    QCOMPARE(fx.module.SelectedImage, int16_t(0));
    // The strip goes on scrolling normally afterwards.
    click(f.Command2);
    // At 120 a step of 1 is held at the count and leaves one filled slot; the other rows end at 1
    // or 13 and move on by one with twelve filled.
    verifyStrip(f, first == 120 ? 120 : first + 1, first == 120 ? 1 : 12);
}

void TestStrip::emptyArchive()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    showWindow(fx);
    click(f.Command2);
    // The strip was filled first, so the first press has old pictures to clear once the list is
    // empty.
    f.ImageList1.Clear();
    for (QPushButton* b : {f.Command1, f.Command2, f.Command3, f.Command4, f.Command7, f.Command8, f.Command9, f.Command10}) {
        click(b);
        verifyStrip(f, 1, 0);
        QCOMPARE(fx.module.SelectedImage, int16_t(0));
    }
    click(f.Image5[0]);
    QCOMPARE(fx.module.SelectedImage, int16_t(0));
}

void TestStrip::shownTooltips()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    showWindow(fx);
    click(f.Command2);
    const QList<QPair<QWidget*, QString>> expected = {
        {f.Command1, "<  1"}, {f.Command3, "<< 12"}, {f.Command2, "1  >"}, {f.Command4, "12  >>"},
        {f.Command7, ""}, {f.Command8, ""}, {f.Command9, ""}, {f.Command10, ""},
        {f.Image5[0], ""}, {f.Label10[0], ""},
    };
    // The strip frame's tooltip shows over the frame alone, not over the controls on it that have none.
    for (const auto& [w, tip] : expected)
        QVERIFY2(shownToolTip(w) == tip, qPrintable(w->objectName()));
    QCOMPARE(shownToolTip(f.Frame2, QPoint(f.Frame2->width() / 2, 4)), QStringLiteral("Esagoni in vista"));
}

// The tests use widgets, so this main makes a QApplication. The moc include after it is needed
// because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestStrip)
#include "test_strip.moc"
