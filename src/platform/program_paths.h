#pragma once

#include <QString>

// Paths written with backslashes, matched without regard to case as on the editor's home platform.
namespace program_paths {

// Turns a path with '\' or '/' separators into a local path; empty components (a doubled
// separator) count as one separator. Each existing component is matched without regard to case;
// a component that matches nothing is kept as written (a file about to be created).
QString resolve(const QString& path);

// The program folder joined with a path such as "\data" or "\bmp\archivio_a1\indiceliststart.txt".
QString join(const QString& programFolder, const QString& relative);

}  // namespace program_paths
