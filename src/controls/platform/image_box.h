#pragma once

#include "platform/click_tracker.h"

#include <QFrame>
#include <QImage>

// An image control: shows a picture, stretched to its size or sizing itself to the picture,
// with an optional one-line border, and reports clicks, double-clicks and mouse movements.
class ImageBox : public QFrame {
    Q_OBJECT
public:
    enum class Fit { Stretch, AutoSize };

    explicit ImageBox(QWidget* parent = nullptr, Fit fit = Fit::AutoSize);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }
    bool hasPicture() const { return !m_picture.isNull(); }
    void clearPicture() { setPicture(QImage()); }

    void setBorder(bool on);
    bool border() const { return m_border; }

signals:
    void clicked();
    void doubleClicked();
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void fit();

    QImage m_picture;
    Fit m_fit;
    bool m_border = false;
    ClickTracker m_clicks;
};
