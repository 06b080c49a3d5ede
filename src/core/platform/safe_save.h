#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

// Writes files whole or not at all, so a failed write leaves the older file as it was. Where the
// folder takes no new file but the file itself is writable, the file is written in place, and a
// failed write puts its old contents back.
namespace safe_save {

// Returns an empty text on success, otherwise the Italian reason (file_error::reason).
QString writeFile(const QString& path, const QByteArray& contents);

// A picture as the bytes of a 24-bit Windows bitmap; nothing when it cannot be encoded, which
// notEncoded() tells in Italian.
std::optional<QByteArray> bitmapBytes(const QImage& image);
QString notEncoded();

// Saves a picture as a 24-bit Windows bitmap through the same atomic path.
QString writeBitmap(const QString& path, const QImage& image);

}  // namespace safe_save
