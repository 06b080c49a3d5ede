#include "support/editor_fixture.h"

#include "platform/picture_box.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// The main window as start-up leaves it.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void initialState();
};

void TestStartup::initialState()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    QCOMPARE(f.windowTitle(), QStringLiteral("PAVIMO_pro"));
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
    QCOMPARE(f.Command4->toolTip(), QStringLiteral("12  >>"));
    QVERIFY(f.Option2->isChecked());
    QVERIFY(!f.Text2->isEnabled());
    QCOMPARE(f.Label6[0]->text(), QStringLiteral("170\\0"));
    QVERIFY(f.StartupProblems().isEmpty());
    QCOMPARE(f.ImageList1.Count(), int16_t(120));
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
