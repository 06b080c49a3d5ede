#include "platform/font_faces.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <qpa/qplatformfontdatabase.h>

#include <algorithm>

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

struct StandIns {
    QString face;
    QStringList installed;  // the faces to look for, best first
};

const QList<StandIns>& standIns()
{
    static const QList<StandIns> list = {
        {QStringLiteral("MS Serif"), {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif"), QStringLiteral("Serif")}},
        {QStringLiteral("MS Sans Serif"),
         {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")}},
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
    };
    return list;
}

// Registers `face` as another name of the installed family `family`. Qt then finds the family by
// that name at once; by substitution it would first fail to find the face and work out the
// system's fallback list for it, once per face, before trying the stand-ins.
void registerAlias(const QString& family, const QString& face)
{
    struct Registry : QPlatformFontDatabase {
        using QPlatformFontDatabase::registerAliasToFontFamily;
    };
    Registry::registerAliasToFontFamily(family, face);
}

}  // namespace

void install()
{
    for (const StandIns& s : standIns())
        QFont::insertSubstitutions(s.face, s.installed);
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // The substitutions stay for what the aliases do not cover: a stand-in installed later, or a
    // font database that Qt builds anew.
    const QStringList families = QFontDatabase::families();
    auto installed = [&](const QString& name) {
        return std::find_if(families.begin(), families.end(),
                            [&](const QString& f) { return f.compare(name, Qt::CaseInsensitive) == 0; });
    };
    for (const StandIns& s : standIns()) {
        // An installed design face draws itself: as another name of a stand-in, the face would be
        // matched to whichever of the two families sorts first.
        if (installed(s.face) != families.end())
            continue;
        for (const QString& standIn : s.installed) {
            if (const auto family = installed(standIn); family != families.end()) {
                registerAlias(*family, s.face);
                break;
            }
        }
    }
    // Controls without a font of their own show the windows' design font.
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
