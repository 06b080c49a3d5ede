#pragma once

#include <QString>

// The program folder that ships with the editor: the shipped text files and the default tile archives.
namespace tile_art {

// Completes a program folder without overwriting anything already there; returns an empty text on success.
QString writeDefaultData(const QString& sourceFolder, const QString& programFolder);

}  // namespace tile_art
