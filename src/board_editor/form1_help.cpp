/*
 * These handlers have empty bodies, so calling them leaves the form unchanged.
 */
#include "board_editor/form1.h"

void Form1::ShowHelpText()
{
}

void Form1::ShowAbout()
{
}

void Form1::ExitProgram()
{
}

void Form1::IgnoreLogoClick()
{
}
