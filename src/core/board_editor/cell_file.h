#pragma once

#include <QString>

// Where a map picture's cell file lies.
namespace cell_file {

// Every ".bmp" of the file name (not of the folder) becomes ".Txt"; a file name without a
// lower-case ".bmp" gets ".Txt" appended, so the cell file never takes the picture's own path.
QString pathFor(const QString& picturePath);

}  // namespace cell_file
