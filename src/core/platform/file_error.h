#pragma once

#include <QString>

// Why a file could not be read or written, in the Italian words that every message shows.
namespace file_error {

enum class Operation { Reading, Writing };

// The phrase for the errno value that a failed file call left (a clause in lower case, no final
// point: "il disco è pieno"); a value without a phrase of its own gets a generic one.
QString reason(int errnoValue, Operation operation);

// A path that exists but is neither a regular file nor a folder: a pipe, a device, a socket.
QString notRegularFile();

// A regular file larger than what it may hold for its reader.
QString tooLarge(qint64 bound);

// What stopped a save.
enum class WriteFault {
    None,
    System,          // a file call failed: `code` is the errno value it left
    NotEncoded,      // the picture could not be encoded as a bitmap
    NotRegularFile,  // the file to be replaced is a pipe, a device or a socket
    TooLargeToKeep,  // the file to be replaced is larger than `bound`, beyond which no copy is kept to put back
    NotKept,         // the file to be replaced could not be read for its copy: `code` is the errno of the read
    UnsavableName,   // the name holds bytes that are no characters (unsavableName)
};

// The outcome of a save, told in words by reason() where the message is shown.
struct [[nodiscard]] WriteResult {
    WriteFault fault = WriteFault::None;
    int code = 0;
    qint64 bound = 0;
    // The file holds what it held before (or there is still none); false when a write in place failed
    // and its earlier contents could not be put back, so that it holds incomplete contents.
    bool oldIntact = true;

    bool ok() const { return fault == WriteFault::None; }
};

// Why the save failed, as a clause like reason()'s; empty for a save that succeeded.
QString reason(const WriteResult& result);

// The sentence for a file that a failed save left with incomplete contents: it names the file (as
// shown to the user) and `attempted`, what was being saved into it ("le disponibilità che si
// volevano salvare").
QString incomplete(const QString& shownPath, const QString& attempted);

// The same clause as a sentence of its own, for a message box: first letter upper case, final point.
QString sentence(const QString& clause);

// What stopped a read.
enum class ReadFault {
    None,
    System,           // a file call failed: `code` is the errno value it left
    NotRegularFile,   // a pipe, a device or a socket in the file's place
    TooLarge,         // a regular file larger than `bound`, the most its reader reads
    ShortPicture,     // a bitmap whose header declares more bytes than the file holds
    InvalidPicture,   // a bitmap whose header describes no picture
    PictureTooLarge,  // a picture that, decoded, would take more than `bound` bytes of memory
    NoPicture,        // contents of no picture format that is known
    NoFolder,         // nothing at the path where a folder should be
    NotFolder,        // something other than a folder there
    FolderNotListed,  // the folder is there but could not be listed: `code` is the errno value
};

// The outcome of a read, told in words by reason() where the message is shown.
struct [[nodiscard]] ReadResult {
    ReadFault fault = ReadFault::None;
    int code = 0;
    qint64 bound = 0;

    bool ok() const { return fault == ReadFault::None; }
    // Nothing of that name is there, as against something there that cannot be read (a folder in a
    // file's place, a pipe, a link that leads nowhere readable, no permission).
    bool missing() const;
};

// Why the read failed, as a clause like reason()'s; empty for a read that succeeded.
QString reason(const ReadResult& result);

// Why the folder at `path` cannot be listed; ok when it can.
ReadResult folderProblem(const QString& path);

// Why a file cannot be saved under a name that holds bytes that are not valid characters: our own
// listings and readers keep such a name, Qt's writers cannot.
QString unsavableName();

}  // namespace file_error
