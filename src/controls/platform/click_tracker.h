#pragma once

#include <QMouseEvent>
#include <QRect>

// Turns a control's mouse presses, releases and double-clicks into its Click and DblClick events:
// a double-click arrives as a Click followed by a DblClick, and the release after it is no Click.
class ClickTracker {
public:
    void press(const QMouseEvent* event) { m_pressed = event->button() == Qt::LeftButton; }

    // True when the release completes a Click inside `area`.
    bool release(const QMouseEvent* event, const QRect& area)
    {
        const bool click = m_pressed && !m_afterDouble && event->button() == Qt::LeftButton
            && area.contains(event->position().toPoint());
        m_pressed = false;
        m_afterDouble = false;
        return click;
    }

    // True when the event is a DblClick of the left button.
    bool doubleClick(const QMouseEvent* event)
    {
        m_pressed = false;
        if (event->button() != Qt::LeftButton)
            return false;
        m_afterDouble = true;
        return true;
    }

private:
    bool m_pressed = false;
    bool m_afterDouble = false;
};
