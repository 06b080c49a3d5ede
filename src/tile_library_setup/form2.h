#pragma once

#include <QDialog>

class Form1;
struct Module1;

// The setup window: loads a folder of bitmaps into archive A or B and edits its TipoList.
class Form2 : public QDialog {
    Q_OBJECT
public:
    Form2(Form1& form1, Module1& module, QWidget* parent = nullptr);
    ~Form2() override;

    Form1& form1;
    Module1& m;
};
