/*
 * Checks the setup window's two ways of looking through the current archive: a strip of six
 * thumbnails paged by two buttons, and a single picture that steps forward when clicked. Both read
 * the main form's image lists, from archive A until B is loaded. They keep separate positions,
 * ThumbnailOffset and PreviewPos, which a load sets back to the start. Colours that depend on the
 * image index let the tests tell which tile is shown.
 */
#include "support/editor_fixture.h"
#include "support/setup_fixture.h"

#include "platform/dir_list_box.h"
#include "platform/image_box.h"
#include "tile_library_setup/form2.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

// The setup window's thumbnail strip and step preview.
class TestSetupPreviews : public QObject {
    Q_OBJECT
private slots:
    void thumbnailStrip();
    void stepPreview();
    void stepPreviewAfterFolderChange();
    void previewsReadArchiveB();
};

void TestSetupPreviews::thumbnailStrip()
{
    SetupFixture fx;
    QTemporaryDir root;
    const QString folder = writeArchiveA(root.filePath(QStringLiteral("archivio_A1")), 23);
    Form2& s = *fx.setup;
    QVERIFY(showOnScreen(s));
    loadArchiveA(s, folder);
    // The load leaves the strip alone.
    for (int k = 0; k < 6; ++k)
        QVERIFY(!s.Image3[k]->hasPicture());

    // Returns the six labels after comparing each picture with its label; an empty label reads as
    // 0 and must have no picture. A mismatch is returned as text because QCOMPARE cannot be used
    // in a lambda that returns a value.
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
    // Paging moves by 5, so neighbouring pages share a thumbnail. From offset 20 a further step
    // would reach 25, past the 23 images, and the strip falls back to the last full page at offset
    // 17. One step back gives 12, hence the labels 13 to 18.
    QCOMPARE(pages, (QStringList{"6,7,8,9,10,11", "11,12,13,14,15,16", "16,17,18,19,20,21", "21,22,23,,,",
                                 "18,19,20,21,22,23", "13,14,15,16,17,18"}));
    QCOMPARE(s.ThumbnailOffset, int16_t(12));

    // A new load starts the paging again from the first page, the strip untouched until pressed.
    QTest::mouseClick(s.Command1, Qt::LeftButton);
    QCOMPARE(s.Label6[0]->text(), QStringLiteral("13"));
    QTest::mouseClick(s.Command2[0], Qt::LeftButton);
    QCOMPARE(page().join(u','), QStringLiteral("1,2,3,4,5,6"));
}

void TestSetupPreviews::stepPreview()
{
    SetupFixture fx;
    QTemporaryDir root;
    const QString folder = writeArchiveA(root.filePath(QStringLiteral("archivio_A1")), 3);
    Form2& s = *fx.setup;
    QVERIFY(showOnScreen(s));
    loadArchiveA(s, folder);
    QCOMPARE(s.Image2->picture().pixel(0, 0), colourOf(1));
    QCOMPARE(s.Label5->text(), QString());
    QCOMPARE(s.Label4->text(), QString());

    // The first click shows image 1 again, since the load displays it without counting it as a
    // step. After image 3 the picture stays, though PreviewPos goes on to 5.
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

// A folder change empties the preview but keeps its position: after ten clicks the next one shows
// image 11 of the archive still loaded.
void TestSetupPreviews::stepPreviewAfterFolderChange()
{
    SetupFixture fx;
    Form2& s = *fx.setup;
    QVERIFY(showOnScreen(s));
    loadArchiveA(s, fx.path(QStringLiteral("BMP/archivio_A1")));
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

void TestSetupPreviews::previewsReadArchiveB()
{
    SetupFixture fx;
    Form2& s = *fx.setup;
    QVERIFY(showOnScreen(s));
    // Before any load the step preview walks the main window's archive A.
    QTest::mouseClick(s.Image2, Qt::LeftButton);
    QCOMPARE(s.Image2->picture(), fx.form->ImageList1.Picture(1));
    QCOMPARE(s.Label4->text(), QStringLiteral("120"));

    loadArchiveB(s, fx.path(QStringLiteral("BMP/archivio_B1")));
    // Makes sure that the archives differ at image 2, or the next check could not tell them apart.
    QVERIFY(fx.form->ImageList1.Picture(2) != fx.form->ImageList2.Picture(2));
    QTest::mouseClick(s.Image2, Qt::LeftButton);
    QTest::mouseClick(s.Image2, Qt::LeftButton);
    // Two clicks after the load reach image 2, not 3, so the click made on archive A no longer
    // counts.
    QCOMPARE(s.Image2->picture(), fx.form->ImageList2.Picture(2));
    QTest::mouseClick(s.Command2[0], Qt::LeftButton);
    for (int k = 0; k < 6; ++k)
        QCOMPARE(s.Image3[k]->picture(), fx.form->ImageList2.Picture(k + 1));
}

QTEST_MAIN(TestSetupPreviews)
#include "test_setup_previews.moc"
