#pragma once

#include <QString>

// Paths written with backslashes, matched without regard to case as on the editor's home platform.
namespace program_paths {

// The entry of `folder` that `name` finds: the exact spelling when it exists, else the first entry
// equal to it without regard to case in the file lists' fixed name order, else the name as written
// (a file about to be created). Start-up and the setup window find index files by this one rule, so
// both read and write the same file when a folder holds two spellings.
QString inFolder(const QString& folder, const QString& name);

// Turns a path with '\' or '/' separators into a local path; empty components (a doubled
// separator) count as one separator. Each component is found by `inFolder`.
QString resolve(const QString& path);

// The folder of the running program, spelled as the file system spells it: Qt's own answer reads a
// folder name that is not UTF-8 as another name, and the program would then find none of its files.
QString programFolder();

// The program folder joined with a path such as "\data" or "\bmp\archivio_a1\indiceliststart.txt".
QString join(const QString& programFolder, const QString& relative);

}  // namespace program_paths
