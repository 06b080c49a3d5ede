#include "tile_library_setup/form2.h"

#include "board_editor/form1.h"
#include "platform/common_dialog.h"
#include "platform/number_file.h"
#include "platform/vb_number.h"
#include "tile_library_setup/index_rows.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>

void Form2::UpdateIndexRow(int k)
{
    // Each assignment below that changes the field's text runs this again, nested, for the same row.
    if (ImageCount == 0) {
        Text1[k]->setText(QString());
        return;
    }
    if (k == 0) {
        Text1[0]->setText(QStringLiteral("1"));
        return;
    }
    if (const auto clamped = index_rows::clampedStart(Text1[k]->text(), ImageCount))
        Text1[k]->setText(*clamped);
    Label11[k - 1]->setText(index_rows::endAbove(Text1[k]->text()));
    if (k == 9)
        Label11[9]->setText(vb::Text(ImageCount));
    if (index_rows::endBelowOne(Label11[0]->text()))
        Label11[0]->setText(QStringLiteral("1"));
}

void Form2::ClearIndexRow(int k)
{
    if (k >= 2 && k <= 9) {
        Text1[k]->setText(QString());
        Label11[k - 1]->setText(QString());
    } else if (k == 0) {
        Text1[0]->setText(QStringLiteral("1"));
    }
}

void Form2::FilterIndexKey(int, int& keyAscii)
{
    if (!index_rows::keyPasses(keyAscii))
        keyAscii = 0;
}

void Form2::SaveTipoListFiles()
{
    TipoList& tipo = ArchiveKind == 0 ? m.TipoListA : m.TipoListB;

    // Each file is written whole before the TipoList takes its column, so memory never holds
    // values that the folder does not.
    QList<int16_t> starts;
    for (int i = 1; i <= 10; ++i) {
        const auto value = index_rows::storedValue(Text1[i - 1]->text(), ImageCount);
        if (!value) {
            ReportSaveFailure(StartFilePath, QStringLiteral("il valore START dell'indice %1 è fuori dall'intervallo -32768..32767").arg(i - 1));
            return;
        }
        starts << *value;
    }
    QString error = number_file::write(StartFilePath, starts);
    if (!error.isEmpty()) {
        ReportSaveFailure(StartFilePath, error);
        return;
    }
    for (int i = 1; i <= 10; ++i)
        tipo[i][1] = starts[i - 1];

    QList<int16_t> ends;
    for (int i = 1; i <= 10; ++i) {
        const auto value = index_rows::storedValue(Label11[i - 1]->text(), ImageCount);
        if (!value) {
            ReportSaveFailure(EndFilePath, QStringLiteral("il valore END dell'indice %1 è fuori dall'intervallo -32768..32767").arg(i - 1));
            return;
        }
        ends << *value;
    }
    error = number_file::write(EndFilePath, ends);
    if (!error.isEmpty()) {
        ReportSaveFailure(EndFilePath, error);
        return;
    }
    for (int i = 1; i <= 10; ++i) {
        // An END below 1 was stored as the image count; the label shows what was stored.
        if (vb::ToInt16(vb::Val(Label11[i - 1]->text())).value_or(0) < 1)
            Label11[i - 1]->setText(vb::Text(ends[i - 1]));
        tipo[i][2] = ends[i - 1];
    }
}

void Form2::ReportSaveFailure(const QString& path, const QString& error)
{
    tellWriteFailure(form1.CommonDialog1, this, QStringLiteral("Pavimo Setup Immagini"),
                     QStringLiteral("gli indici nel file"), path, error,
                     QStringLiteral("Il file precedente non è stato modificato."));
}

void Form2::CloseSetup()
{
    // The window is discarded by whoever opened it, once the modal display has ended.
    reject();
}
