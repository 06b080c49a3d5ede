#pragma once

#include <QObject>

namespace window_teardown {

// A window's handlers are connections from its controls' signals to the window. Qt deletes the controls
// only after the window's own destructor has run, and a control can still emit then (an editable combo
// box that loses the focus emits activated), which would run a handler on a half-destroyed window. The
// window's destructor cuts every such connection first.
inline void disconnectControls(QObject* window)
{
    for (QObject* control : window->findChildren<QObject*>())
        QObject::disconnect(control, nullptr, window, nullptr);
}

}  // namespace window_teardown
