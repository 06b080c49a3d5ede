/*
 * Shows the image of a drawing surface inside a frame and reports the mouse in the surface's own
 * coordinates. Changes on the surface come back through a callback that repaints just the changed
 * part. Painting, repainting and mouse positions all shift by the frame width, so the three must
 * stay in step.
 */
#include "platform/picture_box.h"

#include "platform/twips.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget* parent, bool border)
    : QFrame(parent), m_surface(QSize(1, 1))
{
    setFrameStyle(border ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    setLineWidth(1);
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // The surface reports changes in its own pixels, which start inside the frame; without the
    // shift the last changed row and column would stay stale.
    m_surface.changed = [this](const QRect& r) {
        const int b = frameWidth();
        update(r.translated(b, b));
    };
}

void PictureBox::setPicture(QImage picture)
{
    m_hasPicture = !picture.isNull();
    if (m_hasPicture)
        m_surface.setPicture(std::move(picture));
    else
        m_surface.clearPicture();
    // Comes after the surface has changed, because the new control size is read from it.
    fitToPicture();
    update();
}

void PictureBox::clearPicture()
{
    m_hasPicture = false;
    m_surface.clearPicture();
    // Unlike a null image given to setPicture, this never resizes the control, even with auto-size
    // on.
    update();
}

void PictureBox::setAutoSize(bool on)
{
    m_autoSize = on;
    fitToPicture();
}

void PictureBox::fitToPicture()
{
    if (!m_autoSize)
        return;
    const int b = frameWidth();
    resize(m_surface.size() + QSize(2 * b, 2 * b));
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    const int b = frameWidth();
    const QRect inner = contentsRect();
    // Keeps the picture and background off the frame just painted.
    p.setClipRegion(event->region() & inner);
    // The box paints every pixel itself (it is opaque), so whatever its picture leaves is background.
    if (m_hasPicture || m_autoSize) {
        const QRect drawn(QPoint(b, b), m_surface.size());
        p.drawImage(drawn.topLeft(), m_surface.image());
        // With an inner width of 300 and a surface 200 wide, the right-hand 100 pixels are filled
        // here.
        const QRegion rest = QRegion(inner) - drawn;
        for (const QRect& r : rest)
            p.fillRect(r, palette().color(backgroundRole()));
    } else {
        p.fillRect(inner, palette().color(backgroundRole()));
    }
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    const int b = frameWidth();
    const QPointF pos = event->position();
    // A pointer on the left or top border gives a negative coordinate.
    emit mouseMoved(int(event->buttons()), int(event->modifiers()), twips::fromPx(pos.x() - b),
                    twips::fromPx(pos.y() - b));
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    m_clicks.press(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_clicks.release(event, rect()))
        emit clicked();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_clicks.doubleClick(event))
        emit doubleClicked();
}
