#pragma once

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

// A floor's whole window: one picture of the editor's screen, at the editor's size.
class FloorScreen : public QWidget {
public:
    explicit FloorScreen(const QImage& picture) : m_picture(picture)
    {
        setFixedSize(m_picture.size());
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, m_picture); }
    QImage& picture() { return m_picture; }

private:
    QImage m_picture;
};
