/*
 * Registers substitute families for three face names and, when a GUI application exists, sets its
 * default font. It has to run after the QApplication is constructed, or the default font is left
 * alone, and before the windows are built.
 */
#include "platform/font_faces.h"

#include <QFont>
#include <QGuiApplication>
#include <QStringList>

namespace font_faces {

void install()
{
    QFont::insertSubstitutions(QStringLiteral("MS Serif"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif"), QStringLiteral("Serif")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    // Controls without a font of their own show the windows' design font.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QFont base(QStringLiteral("MS Sans Serif"));
        // 8.25 points make 11 pixels at 96 dpi.
        base.setPointSizeF(8.25);
        QGuiApplication::setFont(base);
    }
}

}  // namespace font_faces
