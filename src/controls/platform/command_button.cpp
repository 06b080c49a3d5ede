#include "platform/command_button.h"

#include <QKeyEvent>

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    // In a dialog Qt makes every button a default in waiting: the one that last had the focus would
    // take an Enter typed in a text box.
    setAutoDefault(false);
    setDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent* event)
{
    // Qt's buttons take Enter only as a dialog's default; a command button takes it whenever it
    // has the focus. The command may close the window that holds the button: nothing of the
    // button is used after it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
