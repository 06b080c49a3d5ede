#include "platform/key_filter.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

namespace {

// Backspace 8, Enter 13; 0 for every other key.
int controlCode(const QKeyEvent* key)
{
    // Ctrl+Backspace and the like edit or move; they type nothing.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    switch (key->key()) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    default: return 0;
    }
}

// Ctrl+V 22, Ctrl+X 24, Ctrl+Z 26: on the desktop the editor was designed for these edits are key
// presses with those control codes, so a handler that drops them stops the paste, cut or undo.
int editingCode(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::ControlModifier && mods != (Qt::ControlModifier | Qt::ShiftModifier))
        return 0;
    switch (key->key()) {
    case Qt::Key_V: return 22;
    case Qt::Key_X: return 24;
    case Qt::Key_Z: return 26;
    default: return 0;
    }
}

// Tab and Shift+Tab, which move the focus.
bool isFocusKey(const QKeyEvent* key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
}

// Whether the line edit would type the key's text: the same test as Qt's own text input, so that no
// typed character (AltGr and Alt chords included) passes by the handler.
bool typesText(const QKeyEvent* key)
{
    const QString text = key->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers mods = key->modifiers();
    if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse
        || (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

// The characters that stay when the user types over the selection.
qsizetype keptLength(const QLineEdit* box)
{
    return box->text().size() - box->selectedText().size();
}

}  // namespace

KeyFilter::KeyFilter(QLineEdit* box, Handler handler, int maxTyped)
    : QObject(box), m_box(box), m_handler(std::move(handler)), m_maxTyped(maxTyped)
{
    box->installEventFilter(this);
    // A dropped text would pass by the limit; the editor's text boxes take no drops.
    if (maxTyped > 0)
        box->setAcceptDrops(false);
}

KeyFilter* KeyFilter::install(QLineEdit* box, Handler handler, int maxTyped)
{
    return new KeyFilter(box, std::move(handler), maxTyped);
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_box)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPress(static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
        return inputMethod(event);
    case QEvent::ContextMenu:
        return m_maxTyped > 0 && contextMenu(event);
    case QEvent::MouseButtonRelease:
        // The middle button pastes the selection where the platform has one.
        if (m_maxTyped > 0 && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton
            && QGuiApplication::clipboard()->supportsSelection() && !m_box->isReadOnly()) {
            m_box->deselect();
            paste(QClipboard::Selection);
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool KeyFilter::keyPress(QKeyEvent* key)
{
    if (isFocusKey(key)) {
        if (m_tabbing)
            return false;
        // Tab moves the focus and raises no key press while another control can take the focus;
        // only where none can is it the key press 9.
        QWidget* window = m_box->window();
        QWidget* before = window->focusWidget();
        m_tabbing = true;
        QCoreApplication::sendEvent(m_box, key);
        m_tabbing = false;
        if (window->focusWidget() == before)
            controlKey(9);
        key->accept();  // delivered already: the window sees it no second time
        return true;
    }
    if (const int edit = editingCode(key)) {
        if (controlKey(edit))
            return true;  // dropped or replaced by the handler
        if (m_maxTyped > 0 && edit == 22) {
            paste(QClipboard::Clipboard);
            return true;
        }
        return false;  // the box pastes, cuts or undoes as usual
    }
    if (m_maxTyped > 0 && key->matches(QKeySequence::Paste)) {
        paste(QClipboard::Clipboard);
        return true;
    }
    if (const int control = controlCode(key))
        return controlKey(control);
    if (!typesText(key))
        return false;  // Delete, arrows, Home, End: no character, no key-press event
    const QString text = key->text();
    const QString typed = filterTyped(text, keptLength(m_box));
    if (typed == text)
        return false;  // the box types it as usual
    if (!typed.isEmpty() && !m_box->isReadOnly())
        m_box->insert(typed);
    return true;
}

bool KeyFilter::controlKey(int control)
{
    int code = control;
    if (m_handler)
        m_handler(code);
    if (code == control)
        return false;
    typeReplacement(code);
    return true;
}

void KeyFilter::typeReplacement(int code)
{
    // Replaced by a character, the key types that character; replaced by anything else, it is dropped.
    const QString typed = admitted(code, keptLength(m_box));
    if (!typed.isEmpty() && !m_box->isReadOnly())
        m_box->insert(typed);
}

bool KeyFilter::inputMethod(QEvent* event)
{
    auto* im = static_cast<QInputMethodEvent*>(event);
    if (m_resending || im->commitString().isEmpty())
        return false;
    // Characters composed by an input method are typed characters too.
    const QString typed = filterTyped(im->commitString(), keptLength(m_box) - im->replacementLength());
    if (typed == im->commitString())
        return false;
    QInputMethodEvent filtered(im->preeditString(), im->attributes());
    filtered.setCommitString(typed, im->replacementStart(), im->replacementLength());
    m_resending = true;
    QCoreApplication::sendEvent(m_box, &filtered);
    m_resending = false;
    return true;
}

bool KeyFilter::contextMenu(QEvent* event)
{
    QMenu* menu = m_box->createStandardContextMenu();
    if (!menu)
        return false;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        if (QObject::disconnect(action, SIGNAL(triggered()), m_box, SLOT(paste()))
            || QObject::disconnect(action, &QAction::triggered, m_box, &QLineEdit::paste))
            connect(action, &QAction::triggered, this, [this] { paste(QClipboard::Clipboard); });
    }
    menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
}

QString KeyFilter::admitted(int code, qsizetype kept) const
{
    if (code < 32 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {};
    const char32_t c = char32_t(code);
    const QString s = QString::fromUcs4(&c, 1);
    if (m_maxTyped > 0 && kept + s.size() > m_maxTyped)
        return {};
    return s;
}

QString KeyFilter::filterTyped(const QString& text, qsizetype kept)
{
    QString out;
    for (const char32_t original : text.toUcs4()) {
        int code = int(original);
        if (m_handler)
            m_handler(code);
        out += admitted(code, kept + out.size());
    }
    return out;
}

void KeyFilter::paste(QClipboard::Mode mode)
{
    if (m_box->isReadOnly())
        return;
    const QString clip = QGuiApplication::clipboard()->text(mode);
    QString text = clip;
    text.truncate(qMax<qsizetype>(m_maxTyped - keptLength(m_box), 0));
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);
    if (text.isEmpty() && !clip.isEmpty())
        return;  // no room left: the box stays as it is
    if (!text.isEmpty() || m_box->hasSelectedText())
        m_box->insert(text);
}
