/*
 * Loads Qt's Italian texts into a translator parented to the application, which keeps it alive
 * after the call returns.
 */
#include "platform/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qt_translation {

bool installItalian(QCoreApplication& app, const QString& folder)
{
    const QString where = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_it"), where) || !QCoreApplication::installTranslator(translator)) {
        // Otherwise the unused translator would stay a child of app.
        delete translator;
        return false;
    }
    return true;
}

}  // namespace qt_translation
