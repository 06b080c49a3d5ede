/*
 * Drives windows as a user would, through synthetic mouse, context-menu and tooltip events, and
 * checks what they then show. The picture checks all go through one common pixel format. A failed
 * QVERIFY or QCOMPARE in a helper leaves only that helper, so the calling test runs on with the
 * failure recorded.
 */
#include "support/gui_driver.h"

#include "support/editor_fixture.h"

#include "platform/dir_list_box.h"
#include "platform/image_box.h"
#include "platform/image_list.h"
#include "platform/picture_box.h"
#include "platform/twips.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolTip>
#include <QtTest>

void showWindow(EditorFixture& fx)
{
    fx.form->showNormal();
    fx.form->resize(fx.form->DesignSize());
    QVERIFY(QTest::qWaitForWindowExposed(fx.form.get()));
}

void pasteFromContextMenu(QLineEdit* box)
{
    const QPoint at = box->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &event);
    QMenu* menu = nullptr;
    // The menu opens without blocking, so this keeps events running until it is visible.
    QTRY_VERIFY((menu = box->findChild<QMenu*>()) && menu->isVisible());
    // The entry that names the paste shortcut, in whatever language the menu speaks.
    const QString shortcut = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    QAction* pasteEntry = nullptr;
    for (QAction* action : menu->actions())
        if (action->text().endsWith(shortcut))
            pasteEntry = action;
    QVERIFY(pasteEntry);
    pasteEntry->trigger();
    menu->close();
}

void hover(QWidget* w)
{
    // Two different points, so the pointer moves even if it already rested at the centre.
    QTest::mouseMove(w, QPoint(1, 1));
    QTest::mouseMove(w);
}

void click(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

void clickThroughWindow(QWidget* w)
{
    QWidget* top = w->window();
    // Sent to the native window, so Qt picks the widget under the point; click() delivers straight
    // to `w` even when something covers it.
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, w->rect().center()));
}

QString shownToolTip(QWidget* w, QPoint at)
{
    QToolTip::hideText();
    // An old tooltip may take a moment to hide, and would be mistaken for the new one.
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return QStringLiteral("(an earlier tooltip stays)");
    // QPoint(0, 0) counts as null, so the top left corner itself cannot be asked for.
    if (at.isNull())
        at = w->rect().center();
    QHelpEvent rest(QEvent::ToolTip, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &rest);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

void clickButton(Form1& f, const QString& name)
{
    auto* button = f.findChild<QPushButton*>(name);
    QVERIFY2(button, qPrintable(name));
    click(button);
}

void doubleClick(QWidget* w, QPoint at)
{
    if (at.isNull())
        at = w->rect().center();
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QTest::mouseDClick(w, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

QString folderOfEntry(const DirListBox& box, int row)
{
    // The double click goes to a second box on the same path, so the tested one keeps its folder.
    DirListBox probe;
    probe.resize(box.size().expandedTo(QSize(160, 240)));
    probe.setPath(box.path());
    QListWidgetItem* entry = probe.item(row);
    if (!entry)
        return {};
    probe.show();
    if (!QTest::qWaitForWindowExposed(&probe))
        return QStringLiteral("(the box does not show)");
    // The entry must be scrolled into view before its rectangle is taken, or the click could land
    // outside the viewport.
    probe.scrollToItem(entry);
    doubleClick(probe.viewport(), probe.visualItemRect(entry).center());
    return probe.path();
}

QPoint boardPixel(Form1& f, double x, double y)
{
    // Board coordinates start inside the frame, widget pixels at its outer edge.
    const int b = f.Picture1->frameWidth();
    return {twips::px(x) + b, twips::px(y) + b};
}

void hoverBoard(Form1& f, double x, double y)
{
    // Passing two other points guarantees movement even when the pointer already rests on the
    // target.
    QTest::mouseMove(f.Picture1, boardPixel(f, 45, 45));
    QTest::mouseMove(f.Picture1, boardPixel(f, 90, 90));
    QTest::mouseMove(f.Picture1, boardPixel(f, x, y));
}

void cutList(ImageList& list, int count)
{
    QList<QImage> kept;
    // Pictures count from 1, and are copied out before Clear empties the list.
    for (int i = 1; i <= count; ++i)
        kept << list.Picture(i);
    list.Clear();
    for (const QImage& p : kept)
        list.Add(p);
}

QImage rgb(const QImage& image)
{
    // QImage equality also compares formats, so both sides need the same one; RGB32 leaves alpha
    // out.
    return image.convertToFormat(QImage::Format_RGB32);
}

bool samePicture(const QImage& a, const QImage& b)
{
    return rgb(a) == rgb(b);
}

QImage boardImage(Form1& f)
{
    return rgb(f.Picture1->surface().image());
}

void verifyStrip(Form1& f, int first, int filled)
{
    // With first 13 and filled 3, slots 0 to 2 must show images 13 to 15 and slots 3 to 11 must be
    // empty.
    for (int k = 0; k < 12; ++k) {
        const QString at = QStringLiteral("slot %1").arg(k);
        if (k < filled) {
            QCOMPARE(f.Label10[k]->text(), QString::number(first + k));
            QVERIFY2(samePicture(f.Image5[k]->picture(), f.ActiveImageList().Picture(first + k)), qPrintable(at));
        } else {
            QCOMPARE(f.Label10[k]->text(), QString());
            QVERIFY2(!f.Image5[k]->hasPicture(), qPrintable(at));
        }
    }
}
