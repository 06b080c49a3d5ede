/*
 * Converts names between the file system's bytes and QString so that decode followed by encode
 * gives back the same bytes. decode turns each valid UTF-8 sequence into its character and each
 * other byte into a lone low surrogate; encode reverses both, and isKeptByte decides which
 * surrogates stand for bytes. exists and isFolder pass their path through encode before asking the
 * system. fromQt goes the other way for paths in which Qt has already lost bytes: it lists the
 * folder and looks for the entry that Qt would read the same.
 */
#include "platform/native_name.h"

#include "platform/file_list.h"

#include <QFile>
#include <QStringList>

#include <sys/stat.h>

namespace native_name {

namespace {

constexpr char16_t KeptByteBase = 0xDC00;

// A low surrogate right after a high one is the second half of a character, not a byte, even when
// its value lies in the kept range.
bool isKeptByte(const QString& s, qsizetype i)
{
    const char16_t c = s[i].unicode();
    return c >= KeptByteBase + 0x80 && c <= KeptByteBase + 0xFF && (i == 0 || !s[i - 1].isHighSurrogate());
}

bool isAscii(const char* bytes, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return false;
    return true;
}

// The length of the valid UTF-8 sequence at `bytes`, with its code point; 0 when there is none.
int sequence(const unsigned char* bytes, qsizetype left, char32_t& codePoint)
{
    // Needs at least one byte at `bytes`. The lead byte gives the length: 0xC3 is a two-byte lead,
    // and C3 A9 becomes 3 << 6 | 0x29 = 0xE9.
    const unsigned char lead = bytes[0];
    int length = 0;
    char32_t lowest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
        lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
        lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (left < length)
        return 0;
    for (int k = 1; k < length; ++k) {
        if ((bytes[k] & 0xC0) != 0x80)
            return 0;
        codePoint = codePoint << 6 | (bytes[k] & 0x3F);
    }
    // Overlong forms and encoded surrogates are not UTF-8: read as characters, the name would go
    // back to other bytes.
    if (codePoint < lowest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

}  // namespace

QByteArray encode(const QString& name)
{
    bool plain = true;
    for (QChar c : name)
        plain = plain && c.unicode() < 0x80;
    if (plain)
        return name.toLatin1();
    QByteArray out;
    // Three bytes per UTF-16 unit is the most that can be needed: a surrogate pair takes four
    // bytes for its two units.
    out.reserve(name.size() * 3);
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        char32_t codePoint = c;
        // Must come before the surrogate tests below, which would turn a kept byte into U+FFFD.
        // U+DCE9 goes out as the single byte 0xE9.
        if (isKeptByte(name, i)) {
            out += char(c - KeptByteBase);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate())
            codePoint = QChar::surrogateToUcs4(c, name[++i].unicode());
        else if (QChar::isSurrogate(c))
            codePoint = QChar::ReplacementCharacter;  // as Qt spells a lone surrogate of another kind
        if (codePoint < 0x80) {
            out += char(codePoint);
        } else if (codePoint < 0x800) {
            out += char(0xC0 | codePoint >> 6);
            out += char(0x80 | (codePoint & 0x3F));
        } else if (codePoint < 0x10000) {
            out += char(0xE0 | codePoint >> 12);
            out += char(0x80 | (codePoint >> 6 & 0x3F));
            out += char(0x80 | (codePoint & 0x3F));
        } else {
            out += char(0xF0 | codePoint >> 18);
            out += char(0x80 | (codePoint >> 12 & 0x3F));
            out += char(0x80 | (codePoint >> 6 & 0x3F));
            out += char(0x80 | (codePoint & 0x3F));
        }
    }
    return out;
}

QString decode(const char* bytes, qsizetype size)
{
    // Archive folders hold thousands of plain names: those need no sequence to be read.
    if (isAscii(bytes, size))
        return QString::fromLatin1(bytes, size);
    QString out;
    out.reserve(size);
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    for (qsizetype i = 0; i < size;) {
        char32_t codePoint = b[i];
        const int length = codePoint < 0x80 ? 1 : sequence(b + i, size - i, codePoint);
        // Only one byte is kept and reading resumes at the next, so a valid character after a
        // stray byte is still found. The byte comes from b[i] because a failed sequence() may have
        // changed codePoint.
        if (length == 0) {
            out += QChar(char16_t(KeptByteBase + b[i]));
            ++i;
            continue;
        }
        out += QChar::fromUcs4(codePoint);
        i += length;
    }
    return out;
}

QString decode(const QByteArray& bytes)
{
    return decode(bytes.constData(), bytes.size());
}

bool holdsRawBytes(const QString& name)
{
    for (qsizetype i = 0; i < name.size(); ++i)
        if (isKeptByte(name, i))
            return true;
    return false;
}

QString shown(const QString& name)
{
    // Each replacement is one unit for one unit, so indices in `name` and `out` stay equal.
    QString out = name;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const bool pair = name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate();
        if (pair)
            ++i;
        else if (name[i].isSurrogate())
            out[i] = QChar::ReplacementCharacter;
    }
    return out;
}

bool exists(const QString& path)
{
    // Any failure of stat counts as absent, including a folder on the way that may not be
    // searched.
    struct stat st {};
    return ::stat(encode(path).constData(), &st) == 0;
}

bool isFolder(const QString& path)
{
    struct stat st {};
    return ::stat(encode(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<QString> fromQt(const QString& path)
{
    if (!path.contains(QChar::ReplacementCharacter))
        return path;
    QStringList parts = path.split(u'/');
    // Components are settled from left to right, so a folder's real name is already in `parts`
    // when the entries inside it are listed.
    for (qsizetype k = 0; k < parts.size(); ++k) {
        if (!parts[k].contains(QChar::ReplacementCharacter))
            continue;
        // A name that holds U+FFFD itself is one of the entries that read alike.
        const QString folder = parts.mid(0, k).join(u'/');
        // The first component of a relative path is sought in the current folder; an absolute path
        // splits into an empty first part, which means the root.
        const QString listed = k == 0 ? QStringLiteral(".") : folder.isEmpty() ? QStringLiteral("/") : folder;
        QStringList found;
        for (const QString& entry : file_list::entries(listed)) {
            // The same reading as Qt's, so that the entry the user picked is the one that matches.
            if (QFile::decodeName(encode(entry)) == parts[k])
                found << entry;
        }
        if (found.size() > 1)
            return std::nullopt;
        if (found.size() == 1)
            parts[k] = found.first();
    }
    return parts.join(u'/');
}

}  // namespace native_name
