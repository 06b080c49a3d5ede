#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

// The pictures that ship with the editor: design-time pictures, the board sheet and the default tile archives.
// Writing them into a program folder is default_data.h's.
namespace tile_art {

constexpr int TileWidth = 49;
constexpr int TileHeight = 41;

// The hex outline of every cell: brown one-pixel lines on white.
QImage hexOutline();

// The pictures the ten type icons hold before an archive replaces them; types 0..7, null otherwise.
QImage designTypeIcon(int t);

QImage windowIcon();
QImage logoPicture();
QImage smallLogo();
QImage inspectorIcon();

// The white sheet with the 170 hex outlines and the green sheet border.
QImage startingBoard();

// A default tile archive holds the pictures of ten types, twelve to a type, one type after the other.
constexpr int TypeCount = 10;
constexpr int PicturesPerType = 12;

// A default tile archive: its pictures in order and the START/END image index of each type.
struct Archive {
    QList<QImage> images;
    std::array<int16_t, 10> start{}, end{};
};

// Solid terrain tiles.
Archive archiveA();
// Overlays drawn on white, white being the transparent colour.
Archive archiveB();

}  // namespace tile_art
