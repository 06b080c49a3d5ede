#pragma once

#include <QClipboard>
#include <QObject>
#include <QString>
#include <functional>

class QKeyEvent;
class QLineEdit;

// The key-press event of a text box: only keys that produce a character reach the handler
// (Backspace 8, Enter 13, printable characters, Ctrl+V 22, Ctrl+X 24, Ctrl+Z 26, and Tab 9 where
// no other control can take the focus), before the character is entered; the handler drops a key
// by setting its code to 0. A typed-character limit binds the user, not code:
// typing and pasting stop at the limit, text set from code is kept whole.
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
    bool keyPress(QKeyEvent* key);
    // A control code through the handler; false when the handler kept it and the box is to handle
    // the key itself.
    bool controlKey(int control);
    // Types the character that the handler put in place of a key, if it is one and fits.
    void typeReplacement(int code);
    bool inputMethod(QEvent* event);
    bool contextMenu(QEvent* event);
    // The characters of `text` that the handler and the limit let through, with `kept` characters
    // of the box staying.
    QString filterTyped(const QString& text, qsizetype kept);
    // The character of a code after the handler, or nothing when it is no character or does not fit.
    QString admitted(int code, qsizetype kept) const;
    // Pastes as much of the clipboard as the limit leaves room for; pasted text is not filtered.
    void paste(QClipboard::Mode mode);

    QLineEdit* m_box;
    Handler m_handler;
    int m_maxTyped;
    bool m_resending = false;
    bool m_tabbing = false;
};
