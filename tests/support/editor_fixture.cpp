/*
 * Gives each test a temporary program folder with a main window on it, and helpers that read
 * start-up messages and write files. The default data is generated once into a template, and every
 * fixture works on its own copy, so changes made by one test do not reach the next.
 */
#include "support/editor_fixture.h"

#include "tile_art/default_data.h"
#include "platform/font_faces.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {

void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString rel = QDir(from).relativeFilePath(source);
        const QString dest = QDir(to).filePath(rel);
        if (it.fileInfo().isDir())
            QDir().mkpath(dest);
        else {
            // The iterator does not promise to name a folder before its contents, so the parent is
            // made here as well. QFile::copy needs it, and leaves a file that already exists at
            // the target as it is.
            QDir().mkpath(QFileInfo(dest).absolutePath());
            QFile::copy(source, dest);
        }
    }
}

}  // namespace

QString defaultProgramFolderTemplate()
{
    // Static, so the template folder lasts until the test program ends.
    static QTemporaryDir templateDir;
    static bool made = false;
    if (!made) {
        const QString error = tile_art::writeDefaultData(QStringLiteral(PAVIMO_SOURCE_DIR "/program_folder"), templateDir.path());
        if (!error.isEmpty())
            qFatal("default program folder: %s", qPrintable(error));
        made = true;
    }
    return templateDir.path();
}

void copyDefaultProgramFolder(const QString& target)
{
    copyTree(defaultProgramFolderTemplate(), target);
}

EditorFixture::EditorFixture(const std::function<void(const QString&)>& prepare, bool start)
{
    font_faces::install();
    // The folder is filled first and then changed by `prepare`, so the window only ever sees the
    // finished state.
    copyDefaultProgramFolder(dir.path());
    if (prepare)
        prepare(dir.path());
    form = std::make_unique<Form1>(module, dir.path(), dialogs);
    if (start)
        form->StartUp();
}

EditorFixture::~EditorFixture() = default;

QStringList messageLines(const ScriptedDialog::Message& message, const QString& head, const QString& tail,
                         const QString& title)
{
    const QString& text = message.text;
    if (!text.startsWith(head) || !text.endsWith(tail) || message.title != title)
        return {QStringLiteral("unexpected message: ") + text};
    // With head "A:" and tail ".", the text "A:x." gives the one line "x".
    return text.mid(head.size(), text.size() - head.size() - tail.size()).split(u'\n');
}

QStringList startupReport(Form1& form, ScriptedDialog& dialogs)
{
    // Messages recorded earlier stay in the list, so only the growth during this call counts.
    const qsizetype before = dialogs.messages.size();
    form.ReportStartupProblems();
    const qsizetype shown = dialogs.messages.size() - before;
    if (shown == 0)
        return {};
    if (shown > 1)
        return {QStringLiteral("more than one message")};
    return messageLines(dialogs.messages.last(), QStringLiteral("Alcuni dati non sono stati letti all'avvio:\n\n"),
                        QStringLiteral("\n\nIl programma continua con i valori che ha potuto leggere."),
                        QStringLiteral("PAVIMO_pro"));
}

QStringList startupReport(EditorFixture& fx)
{
    return startupReport(*fx.form, fx.dialogs);
}

void writeText(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(contents);
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // A file that cannot be opened gives the same empty result as an empty one.
    return f.readAll();
}

QByteArray bitmapFile(int width, int height, int dataBytes, int compression, int imageSize)
{
    // 54 bytes are the 14-byte file header plus the 40-byte info header; fields not set below stay
    // zero.
    QByteArray bmp(54, '\0');
    // Bitmap fields are little-endian: the value 54 is stored as the bytes 36 00 00 00 in
    // hexadecimal.
    auto put32 = [&bmp](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            bmp[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, 54 + dataBytes);
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    bmp[26] = 1;
    bmp[28] = compression == 1 ? 8 : 24;
    put32(30, quint32(compression));
    put32(34, quint32(imageSize));
    // The data length is independent of the declared size, so a file can be cut short.
    return bmp + QByteArray(dataBytes, '\x7f');
}
