#pragma once

#include <QObject>
#include <functional>

class QLineEdit;

// The key-press event of a text box: only keys that produce a character reach the handler
// (Backspace 8, Tab 9, Enter 13 and printable characters), before the character is entered; the
// handler drops a key by setting its code to 0. A typed-character limit binds the user, not code.
class KeyFilter : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(int& keyAscii)>;

    // maxTyped 0 means no limit.
    KeyFilter(QLineEdit* box, Handler handler, int maxTyped = 0);

    static KeyFilter* install(QLineEdit* box, Handler handler, int maxTyped = 0);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_box;
    Handler m_handler;
    int m_maxTyped;
};
