/*
 * Constructs the setup dialog, which borrows Form1 and Module1 by reference; both must outlive it.
 */
#include "tile_library_setup/form2.h"

#include "board_editor/form1.h"

Form2::Form2(Form1& f1, Module1& module, QWidget* parent) : QDialog(parent), form1(f1), m(module)
{
    setObjectName(QStringLiteral("Form2"));
}

Form2::~Form2() = default;

void Form1::ShowImageSetup()
{
}
