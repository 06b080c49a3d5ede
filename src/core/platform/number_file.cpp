#include "platform/number_file.h"

#include "platform/regular_file.h"
#include "platform/safe_save.h"
#include "platform/vb_number.h"

#include <QFile>

namespace number_file {

namespace {

// The value of a field that is only an optional sign and up to nine digits, the form every file the
// editor writes has; nothing for any other field, which the general reading takes.
std::optional<double> plainInteger(const QByteArray& field)
{
    qsizetype i = field.startsWith('-') || field.startsWith('+') ? 1 : 0;
    const qsizetype digits = field.size() - i;
    if (digits < 1 || digits > 9)
        return std::nullopt;
    int value = 0;
    for (; i < field.size(); ++i) {
        const char c = field[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return field.startsWith('-') ? -double(value) : double(value);
}

}  // namespace

ReadResult parse(const QByteArray& contents, int expected)
{
    ReadResult result;
    qsizetype pos = 0;
    const qsizetype size = contents.size();
    while (result.values.size() < expected) {
        if (pos >= size) {
            result.status = Status::Short;
            return result;
        }
        qsizetype end = pos;
        while (end < size && contents[end] != '\r' && contents[end] != '\n' && contents[end] != ',')
            ++end;
        const QByteArray field = contents.mid(pos, end - pos);
        const bool lineEnd = end < size && contents[end] != ',';
        // CR LF (or a lone LF or CR) is one line end.
        if (end < size) {
            if (contents[end] == '\r' && end + 1 < size && contents[end + 1] == '\n')
                end += 2;
            else
                end += 1;
        }
        pos = end;
        if (field.trimmed().isEmpty() && lineEnd)
            continue;
        if (field.trimmed().isEmpty() && end >= size && !lineEnd)
            continue;
        std::optional<double> number = plainInteger(field);
        if (!number)
            number = vb::LeadingNumber(QString::fromLatin1(field));
        if (!number && !field.trimmed().isEmpty())
            ++result.notNumbers;
        const auto value = vb::ToInt16(number.value_or(0.0));
        if (!value) {
            result.status = Status::OutOfRange;
            return result;
        }
        result.values.append(*value);
    }
    return result;
}

ReadResult read(const QString& path, int expected)
{
    QFile file;
    // Only a regular file is read: a folder or a pipe in its place counts as no file at all.
    if (const file_error::ReadResult opened = regular_file::open(file, path, -1); !opened.ok()) {
        ReadResult missing;
        missing.status = Status::Missing;
        missing.file = opened;
        return missing;
    }
    // The longest file the editor reads holds 3400 short lines; a bounded read keeps a huge file harmless.
    const QByteArray contents = file.read(sizeBound(expected));
    return parse(contents, expected);
}

qint64 sizeBound(int expected)
{
    return qint64(expected) * 64 + 4096;
}

QByteArray format(const QList<int16_t>& values)
{
    QByteArray out;
    out.reserve(values.size() * 6);
    for (int16_t v : values) {
        out += QByteArray::number(v);
        out += "\r\n";
    }
    return out;
}

file_error::WriteResult write(const QString& path, const QList<int16_t>& values)
{
    return safe_save::writeFile(path, format(values), sizeBound(values.size()));
}

}  // namespace number_file
