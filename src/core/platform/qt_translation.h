#pragma once

#include <QString>

class QCoreApplication;

// Qt's own Italian texts (dialog buttons, file and printer dialogs) for an Italian program.
namespace qt_translation {

// Installs "qtbase_it.qm" from `folder` (by default Qt's translations folder) on `app`. Returns
// false, and changes nothing, where the file is missing or unreadable: Qt then keeps its English.
bool installItalian(QCoreApplication& app, const QString& folder = {});

}  // namespace qt_translation
