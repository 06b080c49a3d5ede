/*
 * Calls installItalian with an empty folder and then with Qt's own translation folder, and judges
 * the result by the texts of newly built dialogs. Qt Test runs the slots in declaration order, so
 * the missing-file case reads its texts before the other slot installs anything on the shared
 * application object.
 */
#include "platform/qt_translation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A new box is built for each call, so the text reflects the translators installed at that moment.
QString buttonText(QDialogButtonBox::StandardButton which)
{
    QDialogButtonBox box(which);
    return box.button(which)->text();
}

}  // namespace

// Qt's own dialogs speak Italian where Qt's Italian translation is installed, and English otherwise.
class TestQtTranslation : public QObject {
    Q_OBJECT
private slots:
    void missingFileChangesNothing();
    void dialogsInItalian();
};

void TestQtTranslation::missingFileChangesNothing()
{
    const QString cancel = buttonText(QDialogButtonBox::Cancel);
    QTemporaryDir empty;
    QVERIFY(!qt_translation::installItalian(*qApp, empty.path()));
    QCOMPARE(buttonText(QDialogButtonBox::Cancel), cancel);
}

void TestQtTranslation::dialogsInItalian()
{
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QVERIFY2(QFileInfo::exists(translations + QStringLiteral("/qtbase_it.qm")),
             "qtbase_it.qm is missing: tools/setup.sh installs qt6-translations-l10n");
    QVERIFY(qt_translation::installItalian(*qApp));

    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Cancel)->text().remove(u'&'), QStringLiteral("Annulla"));
    QCOMPARE(box.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Sì"));

    QFileDialog dialog;
    // The label searched for next is a child of Qt's own widget dialog; a native dialog has no
    // such widget, so this option must be set first.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    QVERIFY(lookIn);
    QCOMPARE(lookIn->text(), QStringLiteral("Cerca in:"));
}

QTEST_MAIN(TestQtTranslation)
#include "test_qt_translation.moc"
