#pragma once

#include <QByteArrayView>
#include <QImage>

// A decoder of Windows bitmaps held in memory, giving the pixels that the desktop shows for them.
namespace bitmap_reader {

enum class Status {
    Decoded,      // the picture is in `image`, as RGB32
    NotHandled,   // not a Windows bitmap, or a form of one decoded elsewhere: another reader may know it
    DataMissing,  // the header declares more bytes (header, palette or pixels) than the file holds
    Invalid,      // a bitmap whose header describes no picture that the desktop shows
    TooLarge,     // the picture would take more memory than the bound given
};

struct Result {
    Status status = Status::NotHandled;
    QImage image;
};

// Decodes the whole file `file`. A decoded picture takes at most `maxPictureBytes` of memory.
//
// Pixels that a run-length stream does not set are black; runs are cut at the end of their row;
// channels narrower than 8 bits are scaled to the full range (31 of 5 bits reads 255); a palette index
// beyond the palette reads black. The last row's padding need not be in the file.
Result decode(QByteArrayView file, qint64 maxPictureBytes);

}  // namespace bitmap_reader
