#include "board_editor/form1.h"
#include "board_editor/module1.h"
#include "platform/common_dialog.h"
#include "platform/font_faces.h"
#include "platform/program_paths.h"
#include "platform/qt_translation.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    font_faces::install();
    qt_translation::installItalian(app);

    Module1 module;
    QtCommonDialog dialogs;
    Form1 form(module, program_paths::programFolder(), dialogs);
    form.StartUp();
    form.show();
    form.ReportStartupProblems();
    return app.exec();
}
