#include "board_editor/cell_file.h"

namespace cell_file {

QString pathFor(const QString& picturePath)
{
    // Both separators count: paths may come from the dialogs or be written the editor's own way.
    const qsizetype nameStart = qMax(picturePath.lastIndexOf(u'/'), picturePath.lastIndexOf(u'\\')) + 1;
    const QString folder = picturePath.left(nameStart);
    QString name = picturePath.mid(nameStart);
    if (!name.contains(QLatin1String(".bmp")))
        return picturePath + QStringLiteral(".Txt");
    name.replace(QLatin1String(".bmp"), QLatin1String(".Txt"));
    return folder + name;
}

}  // namespace cell_file
