/*
 * Paints a picture inside a frame and passes mouse input on as signals. A new picture or border
 * goes through the same sizing step before the repaint, while presses, releases and double-clicks
 * go through one click tracker that decides which become signals.
 */
#include "platform/image_box.h"

#include <QMouseEvent>
#include <QPainter>

ImageBox::ImageBox(QWidget* parent, Fit fit) : QFrame(parent), m_fit(fit)
{
    setFrameStyle(QFrame::NoFrame);
    setMouseTracking(true);
}

void ImageBox::setPicture(const QImage& picture)
{
    m_picture = picture;
    fit();
    update();
}

void ImageBox::setBorder(bool on)
{
    m_border = on;
    setFrameStyle(on ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    fit();
    update();
}

void ImageBox::fit()
{
    if (m_fit == Fit::AutoSize && !m_picture.isNull()) {
        // The frame line takes one pixel on each side, so a bordered 100 x 80 picture needs a 102
        // x 82 control. A null picture leaves the size alone.
        const int b = m_border ? 2 : 0;
        resize(m_picture.size() + QSize(b, b));
    }
}

void ImageBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (m_picture.isNull())
        return;
    QPainter p(this);
    const QRect inner = contentsRect();
    if (m_fit == Fit::Stretch)
        p.drawImage(inner, m_picture);
    else
        p.drawImage(inner.topLeft(), m_picture);
}

void ImageBox::mouseMoveEvent(QMouseEvent*)
{
    emit mouseMoved();
}

void ImageBox::mousePressEvent(QMouseEvent* event)
{
    m_clicks.press(event);
}

void ImageBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_clicks.release(event, rect()))
        emit clicked();
}

void ImageBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_clicks.doubleClick(event))
        emit doubleClicked();
}
