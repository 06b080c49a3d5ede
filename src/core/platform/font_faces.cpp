#include "platform/font_faces.h"

#include <QGuiApplication>
#include <QStringList>

namespace font_faces {

namespace {

// The width of the stand-in's letters, in percent of their own, that gives the design face's
// widths. "MS Sans Serif" is narrower than Liberation Sans at the same size: the windows' captions
// were sized to their text in it, and in Liberation Sans the longest of them need about 6 % more
// than their boxes. "Arial" has the widths of Liberation Sans; the serif captions fit as they are.
int widthPercent(const QString& face)
{
    if (face.compare(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        return 92;
    return 100;
}

}  // namespace

void install()
{
    QFont::insertSubstitutions(QStringLiteral("MS Serif"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif"), QStringLiteral("Serif")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    // Controls without a font of their own show the windows' design font.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, false));
}

QFont designFont(const QString& face, double points, bool bold)
{
    QFont f(face);
    f.setPointSizeF(points);
    f.setBold(bold);
    const int width = widthPercent(face);
    if (width != 100)
        f.setStretch(width);
    return f;
}

}  // namespace font_faces
