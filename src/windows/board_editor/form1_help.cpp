/*
 * Shows the help window and the about box, ends the program, and gives the logo click an empty
 * handler.
 */
#include "board_editor/form1.h"

#include "board_editor/form1_info1.h"
#include "platform/common_dialog.h"

#include <QCoreApplication>

void Form1::ShowHelpText()
{
    // Set before the window is built, because its constructor already reads the file at this path.
    m.HelpFilePath = m.DataFolder + QStringLiteral("\\help1.txt");
    // A new window at each showing, so the file is read afresh.
    Form1_info1 help(m, this);
    help.exec();
}

void Form1::ShowAbout()
{
    CommonDialog1.messageBox(this, QStringLiteral("Editor di mappe a esagoni per il wargaming da tavolo, con archivi di tessere e segnalini."),
                             QStringLiteral("PAVIMO  <Generatore di Mappe a esagoni 3D per Wargaming - Rel: 1.0.1 del 2008>"),
                             CommonDialog::Icon::None);
}

void Form1::ExitProgram()
{
    close();
    // Ends the event loop even if another window is still open.
    QCoreApplication::exit(0);
}

void Form1::IgnoreLogoClick()
{
}
