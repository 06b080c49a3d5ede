/*
 * Command-line tool with two modes, chosen by its arguments: one writes each design picture as a
 * .raw file, the other hands two folders to writeDefaultData. The exit code is 0 on success, 1
 * when writing fails and 2 for a wrong number of arguments.
 */
#include "tile_art/default_data.h"
#include "tile_art/design_pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

// make_default_data SOURCE_FOLDER PROGRAM_FOLDER: completes PROGRAM_FOLDER with the shipped data.
// make_default_data --design FOLDER: writes the main window's design-time pictures as PNG files.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    // Tested before the general case because both modes take two arguments; a source folder named
    // exactly "--design" would select this mode.
    if (args.size() == 3 && args.at(1) == QLatin1String("--design")) {
        QDir().mkpath(args.at(2));
        for (const design_pictures::Entry& e : design_pictures::entries()) {
            QFile file(QDir(args.at(2)).filePath(e.name + QStringLiteral(".raw")));
            const QByteArray bytes = design_pictures::rawBytes(e.paint());
            // A short write counts as a failure too. The first failure ends the run, and files
            // written before it stay in place.
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
                err << "impossibile scrivere " << e.name << ".raw\n";
                return 1;
            }
        }
        return 0;
    }
    if (args.size() != 3) {
        err << "uso: make_default_data CARTELLA_SORGENTE CARTELLA_PROGRAMMA\n"
               "     make_default_data --design CARTELLA\n";
        return 2;
    }
    // An empty string means success; any other text is the message to show.
    const QString error = tile_art::writeDefaultData(args.at(1), args.at(2));
    if (!error.isEmpty()) {
        err << error << '\n';
        return 1;
    }
    return 0;
}
