/*
 * Plays presses of > and < against the paging functions, with no window, and compares the page
 * shown after each press. The offset is the number of pictures before the page; each result of
 * nextOffset goes both to shown and into the next press.
 */
#include "tile_library_setup/thumbnail_paging.h"

#include <QtTest>

// The paging of the setup window's thumbnail strip, press by press.
class TestThumbnailPaging : public QObject {
    Q_OBJECT
private slots:
    void sequence_data();
    void sequence();
    void nearTheLimit();
};

namespace {

QString describe(const thumbnail_paging::Shown& s)
{
    if (s.empty())
        return QStringLiteral("empty");
    return s.first == s.last ? QString::number(s.first) : QStringLiteral("%1-%2").arg(s.first).arg(s.last);
}

}  // namespace

void TestThumbnailPaging::sequence_data()
{
    QTest::addColumn<int>("imageCount");
    QTest::addColumn<int>("startOffset");
    QTest::addColumn<QString>("presses");  // '>' and '<'
    QTest::addColumn<QStringList>("pages");
    // A page shows up to 6 pictures and a press moves by 5. When offset + 5 passes the count, the
    // offset becomes count - 6, but not less than 0: 20 + 5 = 25 > 23 gives 17, the page 18-23. An
    // offset equal to the count is let through, so with 20 pictures 15 + 5 = 20 shows an empty
    // page.
    QTest::newRow("23 forward") << 23 << 0 << ">>>>>>>"
                                << QStringList{"6-11", "11-16", "16-21", "21-23", "18-23", "23", "18-23"};
    QTest::newRow("20 forward") << 20 << 0 << ">>>>>>>"
                                << QStringList{"6-11", "11-16", "16-20", "empty", "15-20", "20", "15-20"};
    QTest::newRow("23 back from 18") << 23 << 17 << "<<<<<" << QStringList{"13-18", "8-13", "3-8", "1-6", "1-6"};
    QTest::newRow("first < after a load") << 23 << 0 << "<" << QStringList{"1-6"};
    QTest::newRow("5 forward") << 5 << 0 << ">>" << QStringList{"empty", "1-5"};
    QTest::newRow("3 forward") << 3 << 0 << ">" << QStringList{"1-3"};
    QTest::newRow("empty list") << 0 << 0 << "><" << QStringList{"empty", "empty"};
}

void TestThumbnailPaging::sequence()
{
    QFETCH(int, imageCount);
    QFETCH(int, startOffset);
    QFETCH(QString, presses);
    QFETCH(QStringList, pages);
    int16_t offset = int16_t(startOffset);
    QStringList seen;
    for (QChar press : presses) {
        offset = thumbnail_paging::nextOffset(offset, int16_t(imageCount), press == u'>');
        QVERIFY(offset >= 0);
        seen << describe(thumbnail_paging::shown(offset, int16_t(imageCount)));
    }
    QCOMPARE(seen, pages);
}

// A step from an offset that stands on a count near the 16-bit limit does not wrap.
void TestThumbnailPaging::nearTheLimit()
{
    // 32765 + 5 = 32770 would wrap to a negative number in 16 bits and so seem to be below the
    // count. The sum has to be compared in a wider type; 32759 is 32765 - 6.
    QCOMPARE(thumbnail_paging::nextOffset(32765, 32765, true), int16_t(32759));
    QCOMPARE(describe(thumbnail_paging::shown(32759, 32765)), QStringLiteral("32760-32765"));
    QCOMPARE(thumbnail_paging::nextOffset(32767, 32767, true), int16_t(32761));
}

QTEST_GUILESS_MAIN(TestThumbnailPaging)
#include "test_thumbnail_paging.moc"
