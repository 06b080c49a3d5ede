#include "support/editor_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <map>

// Closing the main window runs none of its handlers: a combo box that holds the focus as the window is
// destroyed picks the item its text names on losing the focus, and its handler would write into Module1
// from a half-destroyed window.
class TestWindowTeardown : public QObject {
    Q_OBJECT
private slots:
    void focusedComboRunsNoHandler_data();
    void focusedComboRunsNoHandler();
};

void TestWindowTeardown::focusedComboRunsNoHandler_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("item");  // an item of its list, not the value it holds
    QTest::newRow("small step") << "Combo1" << "4";
    QTest::newRow("big step") << "Combo2" << "24";
    QTest::newRow("font size") << "Combo3" << "12";
    QTest::newRow("bold") << "Combo4" << "1";
    QTest::newRow("sub-menu step A") << "Combo5" << "12";
    QTest::newRow("sub-menu step B") << "Combo6" << "12";
}

void TestWindowTeardown::focusedComboRunsNoHandler()
{
    QFETCH(QString, combo);
    QFETCH(QString, item);
    EditorFixture fx;
    Form1& f = *fx.form;
    Module1& m = fx.module;
    const std::map<QString, std::function<QString()>> value = {
        {"Combo1", [&] { return QString::number(m.SmallStep); }},
        {"Combo2", [&] { return QString::number(m.BigStep); }},
        {"Combo3", [&] { return m.TextFontSize; }},
        {"Combo4", [&] { return QString::number(m.TextBold); }},
        {"Combo5", [&] { return QString::number(m.SubMenuStepA); }},
        {"Combo6", [&] { return QString::number(m.SubMenuStepB); }},
    };
    f.showNormal();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));

    auto* box = f.findChild<QComboBox*>(combo);
    QVERIFY(box);
    for (QWidget* w = box; w != &f; w = w->parentWidget()) {
        w->setEnabled(true);
        w->show();
    }
    QVERIFY(box->findText(item) >= 0);
    const QString before = value.at(combo)();
    QVERIFY(before != item);
    box->blockSignals(true);
    box->setEditText(item);
    box->blockSignals(false);
    box->lineEdit()->setFocus();
    QCOMPARE(QApplication::focusWidget(), box);

    fx.form.reset();
    QCOMPARE(value.at(combo)(), before);
}

QTEST_MAIN(TestWindowTeardown)
#include "test_window_teardown.moc"
