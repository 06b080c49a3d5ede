/*
 * Supplies the editor's pictures by name. picture first looks for a PNG in the program's built-in
 * resources and, if none can be read, paints the picture with the function that entries lists
 * under that name.
 */
#include "tile_art/design_pictures.h"

#include "tile_art/tile_art.h"

#include <QImageReader>

namespace design_pictures {

namespace {

// Turns a function with an argument into plain functions without one, so the type icons fit the
// table beside the other painters; typeIconOf<3> paints type 3.
template <int T>
QImage typeIconOf()
{
    return tile_art::designTypeIcon(T);
}

}  // namespace

const QList<Entry>& entries()
{
    static const QList<Entry> all = {
        {QStringLiteral("hex_outline"), &tile_art::hexOutline},
        {QStringLiteral("window_icon"), &tile_art::windowIcon},
        {QStringLiteral("logo"), &tile_art::logoPicture},
        {QStringLiteral("small_logo"), &tile_art::smallLogo},
        {QStringLiteral("inspector_icon"), &tile_art::inspectorIcon},
        {QStringLiteral("type_icon_0"), &typeIconOf<0>},
        {QStringLiteral("type_icon_1"), &typeIconOf<1>},
        {QStringLiteral("type_icon_2"), &typeIconOf<2>},
        {QStringLiteral("type_icon_3"), &typeIconOf<3>},
        {QStringLiteral("type_icon_4"), &typeIconOf<4>},
        {QStringLiteral("type_icon_5"), &typeIconOf<5>},
        {QStringLiteral("type_icon_6"), &typeIconOf<6>},
        {QStringLiteral("type_icon_7"), &typeIconOf<7>},
    };
    return all;
}

QImage picture(const QString& name)
{
    QImageReader reader(QStringLiteral(":/design/") + name + QStringLiteral(".png"));
    QImage image = reader.read();
    if (!image.isNull())
        return image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32)
                                       : image.convertToFormat(QImage::Format_RGB32);
    for (const Entry& e : entries())
        if (e.name == name)
            return e.paint();
    // An unknown name without a resource gives a null image.
    return {};
}

}  // namespace design_pictures
