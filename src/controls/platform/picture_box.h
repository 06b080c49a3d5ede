#pragma once

#include "platform/click_tracker.h"

#include "platform/picture_surface.h"

#include <QFrame>

// A picture box: a bordered control that shows its surface's image and reports mouse events in twips.
class PictureBox : public QFrame {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr, bool border = true);

    PictureSurface& surface() { return m_surface; }
    const PictureSurface& surface() const { return m_surface; }

    // Shows a picture (a null image shows no picture); the surface's drawing is replaced.
    void setPicture(QImage picture);
    bool hasPicture() const { return m_hasPicture; }
    void clearPicture();

    // Sizes the control to its picture plus the border (the board's AutoSize).
    void setAutoSize(bool on);

signals:
    // x and y in twips, relative to the drawing area; button and shift as Qt reports them.
    void mouseMoved(int button, int shift, double x, double y);
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void fitToPicture();

    PictureSurface m_surface;
    bool m_hasPicture = false;
    bool m_autoSize = false;
    ClickTracker m_clicks;
};
