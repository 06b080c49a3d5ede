#pragma once

#include "platform/file_error.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <stdexcept>

// An ordered list of pictures with 1-based indices, drawn with white as the mask colour.
class ImageList {
public:
    struct BadIndex : std::out_of_range {
        BadIndex() : std::out_of_range("image index out of range") {}
    };

    void Clear()
    {
        m_images.clear();
        m_stencils.clear();
    }
    void Add(const QImage& picture);
    int16_t Count() const { return static_cast<int16_t>(qMin<qsizetype>(m_images.size(), 32767)); }
    bool HasIndex(int index) const { return index >= 1 && index <= Count(); }

    // Throws BadIndex for an index outside 1..Count().
    const QImage& Picture(int index) const;

    // Draws `picture` with its top-left corner at `topLeft` (pixels): exact white is left out.
    static void drawTransparent(QImage& target, const QImage& picture, QPoint topLeft);

    // Draws the picture at `index` as drawTransparent does. The pixels it draws are found once per
    // picture, so a picture drawn again and again (the outline at every cell) costs only those
    // pixels. Throws BadIndex for an index outside 1..Count(). It keeps what it found in the list, so
    // one list is drawn from by one thread at a time (the main thread draws every board).
    void drawItem(QImage& target, int index, QPoint topLeft) const;

private:
    struct Stencil;
    const Stencil& stencil(int index) const;

    QList<QImage> m_images;
    mutable QList<std::shared_ptr<const Stencil>> m_stencils;  // beside m_images, made at first draw
};

// Loading pictures from files, with a bound on what a damaged header can make us allocate.
namespace picture_file {

// Pictures are read only from regular files, and only within this bound of decoded size.
constexpr int PictureLimitMB = 256;

// The picture of a file, or why it holds none.
struct [[nodiscard]] Loaded {
    QImage image;  // null when the file holds no picture
    file_error::ReadResult result;

    bool ok() const { return result.ok(); }
};

// The picture of the file at `path`. A Windows bitmap is read as the desktop reads it; any other picture
// by its contents, whatever its name says.
Loaded load(const QString& path);

// Stands in for a picture that could not be read: a red cross on white.
QImage placeholder(QSize size);

// A tile bitmap that held no picture: its position in the paths loaded, and why.
struct Unreadable {
    int position = 0;
    file_error::ReadResult why;
};

// Fills `list` (emptied first) with the pictures of the tile bitmaps at `paths`, in order. The index
// files count on every tile bitmap's place, so a file that holds no picture still takes its index,
// with a stand-in of the archive's size (the first picture that loads, wherever it stands). Returns
// the files that held none.
QList<Unreadable> loadArchive(const QStringList& paths, ImageList& list);

}  // namespace picture_file
