#include "support/editor_fixture.h"

#include "tile_art/tile_art.h"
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
            QDir().mkpath(QFileInfo(dest).absolutePath());
            QFile::copy(source, dest);
        }
    }
}

}  // namespace

QString defaultProgramFolderTemplate()
{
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
    copyDefaultProgramFolder(dir.path());
    if (prepare)
        prepare(dir.path());
    form = std::make_unique<Form1>(module, dir.path(), dialogs);
    if (start)
        form->StartUp();
}

EditorFixture::~EditorFixture() = default;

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
    return f.readAll();
}
