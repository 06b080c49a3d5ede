#include "platform/font_faces.h"

#include <QFont>
#include <QStringList>

namespace font_faces {

void install()
{
    QFont::insertSubstitutions(QStringLiteral("MS Serif"), {QStringLiteral("DejaVu Serif"), QStringLiteral("Serif")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

}  // namespace font_faces
