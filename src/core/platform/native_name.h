#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// File names as the file system holds them. A name is a string of bytes, and not every one is UTF-8;
// Qt's file classes put U+FFFD in place of the bytes that are not, and that name finds no file. Our
// own listings keep each such byte as the lone surrogate U+DC80 + byte instead, and every path that
// our code opens, examines or lists goes back to its bytes through `encode`.
namespace native_name {

// The bytes of a name or path: UTF-8, with each kept byte (U+DC80..U+DCFF) given back as it was.
QByteArray encode(const QString& name);

// A name from the file system: UTF-8 decoded, each byte that is no part of valid UTF-8 kept.
QString decode(const char* bytes, qsizetype size);
QString decode(const QByteArray& bytes);

// True when `name` holds a kept byte: Qt's own file classes would reach another file, or none.
bool holdsRawBytes(const QString& name);

// The name as the user is shown it: each kept byte as U+FFFD.
QString shown(const QString& name);

// True when something (a link followed) is at `path`; true only for a folder there.
bool exists(const QString& path);
bool isFolder(const QString& path);

// A path that Qt gave back (a file dialog's choice), with the real name of each file or folder in it
// whose name Qt could not read: each component that holds U+FFFD is looked for in its folder among
// the entries that Qt reads the same way. Nothing when two or more entries do, for then the name
// cannot tell which one was meant; the component as it was when no entry does (a new name).
std::optional<QString> fromQt(const QString& path);

}  // namespace native_name
