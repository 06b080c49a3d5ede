#include "board_editor/archive_prefetch.h"
#include "board_editor/form1.h"
#include "board_editor/module1.h"
#include "platform/common_dialog.h"
#include "platform/font_faces.h"
#include "platform/font_preload.h"
#include "platform/program_paths.h"
#include "platform/qt_translation.h"
#include "tile_art/design_pictures.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // What the first screen needs and can be made beside the window's construction is made on
    // threads of their own: the starting board and the font configuration while the application
    // connects to the display, the default archives' tiles while the window is built.
    design_pictures::StartingBoardAhead startingBoard;
    FontConfigurationPreload fontConfiguration;
    QApplication app(argc, argv);
    fontConfiguration.wait();
    font_faces::install();
    qt_translation::installItalian(app);

    const QString programFolder = program_paths::programFolder();
    ArchivePrefetch archives(Form1::DefaultArchiveFolders(programFolder));
    Module1 module;
    QtCommonDialog dialogs;
    Form1 form(module, programFolder, dialogs);
    form.UseArchivePrefetch(&archives);
    form.StartUp();
    form.show();
    form.ReportStartupProblems();
    return app.exec();
}
