#pragma once

#include <QDialog>

struct Module1;
class QPlainTextEdit;

// The help window: the help file shown whole in one locked text box; a click on the text closes it.
class Form1_info1 : public QDialog {
    Q_OBJECT
public:
    explicit Form1_info1(Module1& module, QWidget* parent = nullptr);

    Module1& m;
    QPlainTextEdit* Text1 = nullptr;

    // The load event: the text box takes the help file's text.
    void LoadHelpText();
    void CloseHelpText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
