/*
 * Opens the setup window over a test's main window, drives it with mouse and key events, and makes
 * the tile pictures and index files that it loads. writeArchiveA fills a folder, loadArchiveA
 * points the tree at it and presses the load button, and startText and endText read the index rows
 * back. The pictures come from tile(n), so colourOf(n) tells which tile a loaded picture is.
 */
#include "support/setup_fixture.h"

#include "platform/dir_list_box.h"
#include "platform/file_list_box.h"
#include "tile_library_setup/form2.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

std::unique_ptr<Form2> openSetupWindow(EditorFixture& fx)
{
    return std::make_unique<Form2>(*fx.form, fx.module, fx.form.get());
}

SetupFixture::SetupFixture(const std::function<void(const QString&)>& prepare)
    : EditorFixture(prepare), setup(openSetupWindow(*this))
{
}

// Defined here, where Form2 is a complete type. The setup window is a member of the derived
// struct, so it is destroyed before the main window it was built on.
SetupFixture::~SetupFixture() = default;

bool showOnScreen(Form2& s)
{
    s.show();
    return QTest::qWaitForWindowExposed(&s);
}

void loadArchiveA(Form2& s, const QString& folder)
{
    s.Dir1->setPath(folder);
    QTest::mouseClick(s.Command1, Qt::LeftButton);
}

void loadArchiveB(Form2& s, const QString& folder)
{
    s.Dir1->setPath(folder);
    QTest::mouseClick(s.Command3, Qt::LeftButton);
}

QImage tile(int n)
{
    QImage image(49, 41, QImage::Format_RGB32);
    // 37 shares no factor with 360, so the hues of tiles 1 to 360 differ: tile 1 has hue 37 and
    // value 133, tile 10 hue 10 and value 130.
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

QString writeArchiveA(const QString& folder, int count)
{
    for (int n = 1; n <= count; ++n)
        writeTile(QStringLiteral("%1/t%2.bmp").arg(folder).arg(n, 2, 10, QChar(u'0')), n);
    QList<int> starts, ends;
    for (int t = 0; t < 10; ++t) {
        // Ranges past the last tile shrink to it: with 5 tiles START runs 1, 3, 5, 5 and END 2, 4,
        // 5, 5.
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
    // The click goes to a viewport position, so the entry has to be scrolled into view first.
    s.File1->scrollToItem(found[0]);
    QTest::mouseClick(s.File1->viewport(), Qt::LeftButton, {}, s.File1->visualItemRect(found[0]).center());
}

void typeInto(QLineEdit* box, const QString& keys, bool replace)
{
    if (replace)
        box->selectAll();
    else
        box->end(false);
    QTest::keyClicks(box, keys);
}

TipoList tipoOf(const QList<int>& starts, const QList<int>& ends)
{
    // Rows and columns count from 1, so starts[0] lands in t[1][1]. Both lists need ten values.
    TipoList t{};
    for (int i = 1; i <= 10; ++i) {
        t[i][1] = int16_t(starts[i - 1]);
        t[i][2] = int16_t(ends[i - 1]);
    }
    return t;
}

QStringList loadReport(const EditorFixture& fx)
{
    if (fx.dialogs.messages.size() != 1)
        return fx.dialogs.messages.isEmpty() ? QStringList{} : QStringList{QStringLiteral("more than one message")};
    return messageLines(fx.dialogs.messages[0], QStringLiteral("Alcuni dati non sono stati letti nel caricamento:\n\n"),
                        QStringLiteral("\n\nL'archivio è stato caricato con i valori che si sono potuti leggere: al "
                                       "posto di un file senza immagine c'è una croce rossa, e gli indici non letti valgono 0."),
                        QStringLiteral("Pavimo Setup Immagini"));
}
