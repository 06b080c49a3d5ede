/*
 * Turns errno values and the fault records of reads and writes into Italian clauses, and probes a
 * folder to fill such a record. The record overloads of reason() choose a phrase by fault and hand
 * system faults to the errno overload, so both directions share its wording. Clauses stay in lower
 * case without a final point because some are nested inside others; sentence() makes one fit to
 * stand alone. No state is kept between calls.
 */
#include "platform/file_error.h"

#include "platform/native_name.h"

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace file_error {

QString reason(int errnoValue, Operation operation)
{
    const bool reading = operation == Operation::Reading;
    switch (errnoValue) {
    case ENOENT:
        // A write that may create its file meets ENOENT when a folder of the path is missing,
        // hence the different noun.
        return reading ? QStringLiteral("il file non esiste") : QStringLiteral("la cartella non esiste");
    case ENOTDIR:
        return QStringLiteral("una parte del percorso non è una cartella");
    case EISDIR:
        return QStringLiteral("al posto del file c'è una cartella");
    case ELOOP:
        return QStringLiteral("è un collegamento simbolico che rimanda a se stesso");
    case EACCES:
    case EPERM:
        return reading ? QStringLiteral("manca il permesso di leggerlo")
                       : QStringLiteral("manca il permesso di scrivere nel file o nella sua cartella");
    case EROFS:
        return QStringLiteral("il disco o la cartella è di sola lettura");
    case ENOSPC:
        return QStringLiteral("il disco è pieno");
    case EDQUOT:
        return QStringLiteral("lo spazio concesso sul disco è esaurito");
    case EFBIG:
        return QStringLiteral("il file supera la dimensione massima consentita");
    case ENAMETOOLONG:
        return QStringLiteral("il nome del file è troppo lungo");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("ci sono troppi file aperti");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("il file è in uso");
    case ENXIO:
    case ENODEV:
        return notRegularFile();
    case EIO:
        return reading ? QStringLiteral("errore del disco durante la lettura")
                       : QStringLiteral("errore del disco durante la scrittura");
    // No errno value at all: the record overloads pass 0 as their last resort.
    case 0:
        return reading ? QStringLiteral("il file non si può leggere") : QStringLiteral("il file non si può scrivere");
    default:
        // The parentheses make arg() fill the code into whichever phrase was chosen.
        return (reading ? QStringLiteral("errore del sistema durante la lettura (codice %1)")
                        : QStringLiteral("errore del sistema durante la scrittura (codice %1)"))
            .arg(errnoValue);
    }
}

QString notRegularFile()
{
    return QStringLiteral("non è un file normale (è una pipe, un dispositivo o un socket)");
}

QString tooLarge(qint64 bound)
{
    // Whole division rounds down, so 1572864 bytes reads 1 MB; qMax keeps a bound under 1024 bytes
    // from reading 0 KB.
    const QString limit = bound >= 1024 * 1024 ? QStringLiteral("%1 MB").arg(bound / (1024 * 1024))
                                               : QStringLiteral("%1 KB").arg(qMax<qint64>(1, bound / 1024));
    return QStringLiteral("il file è troppo grande (più di %1)").arg(limit);
}

QString reason(const WriteResult& result)
{
    switch (result.fault) {
    case WriteFault::None:
        return {};
    case WriteFault::System:
        return reason(result.code, Operation::Writing);
    case WriteFault::NotEncoded:
        return QStringLiteral("l'immagine non si può convertire in bitmap");
    case WriteFault::NotRegularFile:
        return notRegularFile();
    case WriteFault::TooLargeToKeep:
        return tooLarge(result.bound) + QStringLiteral(" per tenerne una copia da rimettere se il salvataggio non riuscisse");
    case WriteFault::NotKept:
        // The errno comes from reading the old file, so the nested clause takes the reading words
        // although a save is being reported.
        return QStringLiteral("il file già presente non si è potuto leggere per tenerne una copia da rimettere se il "
                              "salvataggio non riuscisse (%1)")
            .arg(reason(result.code, Operation::Reading));
    case WriteFault::UnsavableName:
        return unsavableName();
    }
    // Reached only by a value outside the enumerators, since every case returns.
    return reason(0, Operation::Writing);
}

QString incomplete(const QString& shownPath, const QString& attempted)
{
    // Both texts go in through one arg() call, so a "%2" inside the path is not taken for a
    // placeholder.
    return QStringLiteral("Il file %1 ora ha un contenuto incompleto: non contiene per intero né quello che conteneva prima "
                          "né %2.")
        .arg(shownPath, attempted);
}

QString sentence(const QString& clause)
{
    // A success has an empty clause, which must not become a lone point.
    if (clause.isEmpty())
        return clause;
    return clause.left(1).toUpper() + clause.mid(1) + u'.';
}

bool ReadResult::missing() const
{
    // Two routes lead here: a file call that left ENOENT, and folderProblem(), which reports the
    // same errno as NoFolder. ENOTDIR does not count as missing.
    return (fault == ReadFault::System && code == ENOENT) || fault == ReadFault::NoFolder;
}

QString reason(const ReadResult& result)
{
    switch (result.fault) {
    case ReadFault::None:
        return {};
    case ReadFault::System:
        return reason(result.code, Operation::Reading);
    case ReadFault::NotRegularFile:
        return notRegularFile();
    case ReadFault::TooLarge:
        return tooLarge(result.bound);
    case ReadFault::ShortPicture:
        return QStringLiteral("il file è più corto dei dati dell'immagine che dichiara");
    case ReadFault::InvalidPicture:
        return QStringLiteral("l'intestazione del bitmap non descrive un'immagine valida");
    case ReadFault::PictureTooLarge:
        return QStringLiteral("l'immagine è troppo grande: letta, occuperebbe più di %1 MB di memoria")
            .arg(result.bound / (1024 * 1024));
    case ReadFault::NoPicture:
        return QStringLiteral("il contenuto non è un'immagine di un formato noto");
    case ReadFault::NoFolder:
        // The words that a write into it meets.
        return reason(ENOENT, Operation::Writing);
    case ReadFault::NotFolder:
        return QStringLiteral("non è una cartella");
    case ReadFault::FolderNotListed:
        // The errno overload's permission phrase speaks of a file, so a folder gets its own; other
        // codes keep the shared words.
        return result.code == EACCES || result.code == EPERM ? QStringLiteral("manca il permesso di leggere la cartella")
                                                             : reason(result.code, Operation::Reading);
    }
    return reason(0, Operation::Reading);
}

ReadResult folderProblem(const QString& path)
{
    // Without its closing separator, so that a file of that name is told as no folder.
    QString bare = path;
    // Stops at one character so that the root "/" survives; "/a//" becomes "/a".
    while (bare.size() > 1 && bare.endsWith(u'/'))
        bare.chop(1);
    const QByteArray native = native_name::encode(bare);
    struct stat st {};
    // stat follows links, so a link to a folder passes as a folder.
    if (::stat(native.constData(), &st) != 0) {
        // Copied at once, before another call can overwrite errno.
        const int error = errno;
        return {error == ENOENT ? ReadFault::NoFolder : ReadFault::System, error};
    }
    if (!S_ISDIR(st.st_mode))
        return {ReadFault::NotFolder};
    // stat succeeds without read permission on the folder itself, so only opening it shows whether
    // it can be listed. The entries are not read.
    DIR* dir = ::opendir(native.constData());
    if (!dir)
        return {ReadFault::FolderNotListed, errno};
    ::closedir(dir);
    return {};
}

QString unsavableName()
{
    return QStringLiteral("il nome del file o di una sua cartella contiene caratteri che non si possono leggere, e con "
                          "un nome così il file non si può salvare");
}

}  // namespace file_error
