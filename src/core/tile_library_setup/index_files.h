#pragma once

#include "board_editor/module1.h"
#include "platform/file_error.h"
#include "platform/number_file.h"

#include <QString>
#include <cstdint>

// The two index files of an archive folder: the START and the END image index of each tile type,
// one line per type 0..9.
namespace index_files {

struct Paths {
    QString start;
    QString end;
};

// The index files of `folder` for archive A (kind 0) or archive B (kind 1), found without regard to
// case; a file that is not there keeps the name it is created under.
Paths inFolder(const QString& folder, int16_t archiveKind);

struct ReadResults {
    number_file::ReadResult start;
    number_file::ReadResult end;
};

// Reads the START file into column 1 and the END file into column 2 of rows 1..10. A value that a
// missing, short or faulty file does not give becomes 0.
ReadResults read(const Paths& paths, TipoList& tipo);

// How far a write got: it stops at the first file that cannot be written.
enum class Written { Neither, StartOnly, Both };

struct [[nodiscard]] WriteResult {
    Written written = Written::Neither;
    file_error::WriteResult result;  // what became of the file it stopped at; ok with Both
};

// Writes column 1 of rows 1..10 to the START file, then column 2 to the END file.
WriteResult write(const Paths& paths, const TipoList& tipo);

}  // namespace index_files
