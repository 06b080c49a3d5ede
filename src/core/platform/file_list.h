#pragma once

#include <QString>
#include <QStringList>

// A folder's files as a file list box shows them, each name kept as the file system spells it.
namespace file_list {

// The names of the folder's files: no subfolders, no hidden files (names beginning with a dot),
// sorted by name without regard to case (ties broken by the exact name, so the order is fixed).
QStringList files(const QString& folder);

// The names of the folder's subfolders, as `files` gives its files.
QStringList folders(const QString& folder);

// Every name in the folder, hidden ones too, in no order: files, folders, links that lead nowhere.
QStringList entries(const QString& folder);

// A listed file is a tile bitmap when its path ends in exactly "bmp" or exactly "BMP".
bool isTileBitmap(const QString& path);

// The sort order of `files`, for callers that sort names themselves.
bool nameLess(const QString& a, const QString& b);

}  // namespace file_list
