/*
 * Watches one text box and shows typed characters to a handler before the box gets them.
 * eventFilter returns true to swallow a key and false to let the box handle it; a replaced
 * character is inserted here instead. The filter is a child of the box and is deleted with it.
 */
#include "platform/key_filter.h"

#include <QKeyEvent>
#include <QLineEdit>

KeyFilter::KeyFilter(QLineEdit* box, Handler handler, int maxTyped)
    : QObject(box), m_box(box), m_handler(std::move(handler)), m_maxTyped(maxTyped)
{
    box->installEventFilter(this);
}

KeyFilter* KeyFilter::install(QLineEdit* box, Handler handler, int maxTyped)
{
    return new KeyFilter(box, std::move(handler), maxTyped);
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_box || event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Shift and the keypad flag are ignored, as both still give ordinary characters.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods != Qt::NoModifier)
        return false;  // shortcuts and editing chords are no typed characters

    int code = 0;
    switch (key->key()) {
    case Qt::Key_Backspace: code = 8; break;
    case Qt::Key_Tab: code = 9; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: code = 13; break;
    default: {
        const QString text = key->text();
        if (text.size() != 1 || !text[0].isPrint())
            return false;  // Delete, arrows, Home, End: no character, no key-press event
        code = text[0].unicode();
    }
    }

    if (m_handler)
        m_handler(code);
    if (code == 0)
        return true;

    if (code >= 32 && m_maxTyped > 0) {
        const int selected = m_box->selectedText().size();
        // Selected text will be overwritten, so it does not count: with a limit of 4, "1234" with
        // two characters selected still takes a key.
        if (m_box->text().size() - selected >= m_maxTyped)
            return true;
    }
    if (code != (key->text().isEmpty() ? 0 : key->text()[0].unicode()) && code >= 32) {
        // The handler replaced the character: type the replacement instead.
        m_box->insert(QString(QChar(code)));
        return true;
    }
    return false;
}
