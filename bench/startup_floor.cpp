// The start-up floor: the least a program can do to put the editor's first screen in front of the user.
// It decodes every tile bitmap the editor must decode at start (both archive folders of PROGRAM_FOLDER,
// listed and decoded as floor_listing does) and shows a window of the editor's size holding the editor's
// own first screen as one picture (PIXELS: the raw 32-bit pixels of a WIDTHxHEIGHT window, as they stand).
//
//   startup_floor PROGRAM_FOLDER PIXELS WIDTH HEIGHT

#include "support/floor_listing.h"
#include "support/floor_screen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "uso: startup_floor CARTELLA_PROGRAMMA PIXEL LARGHEZZA ALTEZZA\n");
        return 2;
    }
    QList<QImage> tiles;
    for (const char* archive : {"BMP/archivio_A1", "BMP/archivio_B1"})
        floor_listing::decodeTiles(QDir(args.at(1)).filePath(QLatin1String(archive)), tiles);

    QFile file(args.at(2));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const int width = args.at(3).toInt();
    const int height = args.at(4).toInt();
    QImage picture(width, height, QImage::Format_RGB32);
    if (file.read(reinterpret_cast<char*>(picture.bits()), picture.sizeInBytes()) != picture.sizeInBytes())
        return 1;

    FloorScreen screen(picture);
    screen.show();
    const int shown = app.exec();
    return tiles.isEmpty() ? 1 : shown;
}
