#pragma once

#include <QPushButton>

// A window's command button: a click, Space, or Enter (the main keys' or the keypad's) while it has
// the focus presses it, as the desktop's command buttons are pressed. It is never a window's
// default button, so Enter typed in another control does not press it.
class CommandButton : public QPushButton {
public:
    explicit CommandButton(const QString& caption, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
