#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <tuple>

class ImageList;

// The persistent drawing surface of a picture box: its picture, everything drawn over it since the
// last commit, and the drawing position and text settings, all in twips.
class PictureSurface {
public:
    explicit PictureSurface(QSize sizePx = QSize(881, 501));

    // The board picture (background) and the board image (picture plus all drawing since).
    const QImage& picture() const { return m_picture; }
    const QImage& image() const { return m_image; }
    QSize size() const { return m_image.size(); }

    // Makes `picture` the picture and the image; the surface takes its size. Taken by value: a
    // picture handed over whole is kept without a copy.
    void setPicture(QImage picture);
    // Empties the picture: only the background colour shows; the size stays.
    void clearPicture();
    // Makes the picture equal to the image.
    void commit();

    // Drawing position, twips.
    double currentX = 0;
    double currentY = 0;

    QString fontName = QStringLiteral("MS Serif");
    double fontSize = 8.25;
    bool fontBold = false;
    QColor foreColor = Qt::black;
    QColor backColor = Qt::white;

    // Outline of the box with the two corners (twips), one pixel wide.
    void box(double x1, double y1, double x2, double y2, const QColor& colour);
    // Circle outline (twips).
    void circle(double cx, double cy, double radius, const QColor& colour);
    // Prints text at the drawing position, glyphs only; the print ends its line.
    void print(const QString& text);
    // An empty print: the position moves to the left edge, one text line lower.
    void newLine();
    // Height of one text line in the current font, twips.
    double textHeight() const;
    // Transparent draw of an image-list item with its top-left corner at (x, y) twips.
    void drawItem(const ImageList& list, int index, double x, double y);

    // Called with the pixel rectangle that a drawing changed.
    std::function<void(const QRect&)> changed;

    QFont font() const;

private:
    void notify(const QRect& r);

    QImage m_picture;
    QImage m_image;
    mutable std::tuple<QString, double, bool> m_lineFont{QString(), -1.0, false};
    mutable double m_lineHeight = 0;
};
