#include "board_editor/tile_art.h"

#include <QCoreApplication>
#include <QTextStream>

// make_default_data SOURCE_FOLDER PROGRAM_FOLDER: completes PROGRAM_FOLDER with the shipped data.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "uso: make_default_data CARTELLA_SORGENTE CARTELLA_PROGRAMMA\n";
        return 2;
    }
    const QString error = tile_art::writeDefaultData(args.at(1), args.at(2));
    if (!error.isEmpty()) {
        err << error << '\n';
        return 1;
    }
    return 0;
}
