#pragma once

#include <QFont>
#include <QString>

// Maps the face names the editor's windows are designed with to the closest installed faces.
namespace font_faces {

void install();

// A font of a design face at a design size: the installed face that stands in for it, narrowed
// where its letters are wider than the design face's, so that captions keep their design widths.
QFont designFont(const QString& face, double points, bool bold);

}  // namespace font_faces
