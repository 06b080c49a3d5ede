#include "tile_library_setup/form2.h"

#include "platform/common_dialog.h"
#include "platform/file_error.h"
#include "platform/vb_number.h"
#include "tile_library_setup/index_files.h"
#include "tile_library_setup/index_rows.h"
#include "tile_library_setup/tile_library_host.h"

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
    const QString nothingChanged = QStringLiteral("Nessuno dei due file di indici è stato modificato e la TipoList non è cambiata.");

    // Both columns are checked before anything is written, so a value that cannot be stored leaves
    // the folder and the TipoList as they were.
    TipoList saved = tipo;
    for (int i = 1; i <= 10; ++i) {
        const auto value = index_rows::storedValue(Text1[i - 1]->text(), ImageCount);
        if (!value) {
            ReportSaveFailure(StartFilePath, QStringLiteral("il valore START dell'indice %1 è fuori dall'intervallo -32768..32767").arg(i - 1),
                              nothingChanged);
            return;
        }
        saved[i][1] = *value;
    }
    for (int i = 1; i <= 10; ++i) {
        const auto value = index_rows::storedValue(Label11[i - 1]->text(), ImageCount);
        if (!value) {
            ReportSaveFailure(EndFilePath, QStringLiteral("il valore END dell'indice %1 è fuori dall'intervallo -32768..32767").arg(i - 1),
                              nothingChanged);
            return;
        }
        saved[i][2] = *value;
    }

    // Each file is written whole before the TipoList takes its column, so memory never holds
    // values that the folder does not.
    const index_files::WriteResult written = index_files::write({StartFilePath, EndFilePath}, saved);
    if (written.written == index_files::Written::Neither) {
        ReportSaveFailure(StartFilePath, file_error::reason(written.result),
                          written.result.oldIntact
                              ? nothingChanged
                              : file_error::incomplete(shownPath(StartFilePath), QStringLiteral("i nuovi valori START"))
                                    + QStringLiteral(" Il file END non è stato modificato e la TipoList non è cambiata."));
        return;
    }
    for (int i = 1; i <= 10; ++i)
        tipo[i][1] = saved[i][1];

    if (written.written == index_files::Written::StartOnly) {
        const QString startSaved = QStringLiteral("Il file START %1 è stato salvato e la TipoList usa già i nuovi valori START.")
                                       .arg(shownPath(StartFilePath));
        ReportSaveFailure(EndFilePath, file_error::reason(written.result),
                          startSaved
                              + (written.result.oldIntact
                                     ? QStringLiteral(" Il file END non è stato modificato e la TipoList conserva i valori END precedenti.")
                                     : u' ' + file_error::incomplete(shownPath(EndFilePath), QStringLiteral("i nuovi valori END"))
                                           + QStringLiteral(" La TipoList conserva i valori END precedenti.")));
        return;
    }
    for (int i = 1; i <= 10; ++i) {
        // An END below 1 was stored as the image count; the label shows what was stored.
        if (vb::ToInt16(vb::Val(Label11[i - 1]->text())).value_or(0) < 1)
            Label11[i - 1]->setText(vb::Text(saved[i][2]));
        tipo[i][2] = saved[i][2];
    }
}

void Form2::ReportSaveFailure(const QString& path, const QString& error, const QString& afterwards)
{
    tellWriteFailure(host.Dialogs(), this, QStringLiteral("Pavimo Setup Immagini"),
                     QStringLiteral("gli indici nel file"), path, error, afterwards);
}

void Form2::CloseSetup()
{
    // The window is discarded by whoever opened it, once the modal display has ended.
    reject();
}
