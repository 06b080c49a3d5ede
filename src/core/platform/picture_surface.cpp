#include "platform/picture_surface.h"

#include "platform/image_list.h"
#include "platform/twips.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {

constexpr int DotsPerMeter96 = 3780;  // 96 pixels per inch, the screen the twips are laid out for

QImage blank(QSize size, const QColor& colour)
{
    QImage image(size.isEmpty() ? QSize(1, 1) : size, QImage::Format_RGB32);
    image.setDotsPerMeterX(DotsPerMeter96);
    image.setDotsPerMeterY(DotsPerMeter96);
    image.fill(colour);
    return image;
}

}  // namespace

PictureSurface::PictureSurface(QSize sizePx)
    : m_picture(blank(sizePx, Qt::white)), m_image(m_picture)
{
}

void PictureSurface::setPicture(QImage picture)
{
    QImage p = std::move(picture).convertToFormat(QImage::Format_RGB32);
    if (p.isNull())
        p = blank(m_image.size(), backColor);
    p.setDotsPerMeterX(DotsPerMeter96);
    p.setDotsPerMeterY(DotsPerMeter96);
    m_picture = p;
    m_image = p;
    notify(m_image.rect());
}

void PictureSurface::clearPicture()
{
    m_picture = blank(m_image.size(), backColor);
    m_image = m_picture;
    notify(m_image.rect());
}

void PictureSurface::commit()
{
    m_picture = m_image;
}

QFont PictureSurface::font() const
{
    QFont f(fontName);
    f.setPointSizeF(fontSize > 0 && std::isfinite(fontSize) ? fontSize : 8.25);
    f.setBold(fontBold);
    // What the font leaves unset a painter takes from the application's font, which is narrowed so
    // that captions fit their boxes: the board's text keeps its face's own width.
    f.setStretch(QFont::Unstretched);
    // The stand-in face sets its digits edge to edge at the board's small sizes (the "3" and "0" of
    // 30 touch at 8 points, bold or plain): one blank pixel column after every character keeps a
    // number's digits apart, as a screen face's own spacing does.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    // Glyphs without smoothing keep their stems whole only with full hinting; lighter hinting, the
    // usual desktop setting, drops or breaks stems of one or two pixels.
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

void PictureSurface::box(double x1, double y1, double x2, double y2, const QColor& colour)
{
    const QPoint a = twips::point(x1, y1);
    const QPoint b = twips::point(x2, y2);
    {
        QPainter p(&m_image);
        p.setPen(QPen(colour, 0));
        p.drawLine(a.x(), a.y(), b.x(), a.y());
        p.drawLine(b.x(), a.y(), b.x(), b.y());
        p.drawLine(b.x(), b.y(), a.x(), b.y());
        p.drawLine(a.x(), b.y(), a.x(), a.y());
    }
    notify(QRect(a, b).normalized().adjusted(-1, -1, 1, 1));
}

void PictureSurface::circle(double cx, double cy, double radius, const QColor& colour)
{
    const QPoint c = twips::point(cx, cy);
    const int r = twips::px(radius);
    {
        QPainter p(&m_image);
        p.setPen(QPen(colour, 0));
        p.drawEllipse(c, r, r);
    }
    notify(QRect(c.x() - r - 1, c.y() - r - 1, 2 * r + 3, 2 * r + 3));
}

double PictureSurface::textHeight() const
{
    // Tiles and outlines move the position one line down per cell: keep the height of the last font.
    // A line is a whole number of pixels, as on the desktop the editor was designed for, so the
    // position after a line lands on a pixel row.
    if (m_lineFont != std::make_tuple(fontName, fontSize, fontBold)) {
        m_lineFont = std::make_tuple(fontName, fontSize, fontBold);
        m_lineHeight = twips::fromPx(QFontMetrics(font(), &m_image).lineSpacing());
    }
    return m_lineHeight;
}

void PictureSurface::print(const QString& text)
{
    const QFont f = font();
    const QFontMetricsF fm(f, &m_image);
    if (!text.isEmpty()) {
        const QPoint at = twips::point(currentX, currentY);
        QRect area;
        {
            QPainter p(&m_image);
            p.setFont(f);
            p.setPen(foreColor);
            p.drawText(QPointF(at.x(), at.y() + fm.ascent()), text);
            area = QRect(at.x() - 2, at.y() - 2, int(fm.horizontalAdvance(text)) + 6, int(fm.height()) + 4);
        }
        notify(area);
    }
    currentX = 0;
    currentY += textHeight();
}

void PictureSurface::newLine()
{
    currentX = 0;
    currentY += textHeight();
}

void PictureSurface::drawItem(const ImageList& list, int index, double x, double y)
{
    const QPoint at = twips::point(x, y);
    list.drawItem(m_image, index, at);
    notify(QRect(at, list.Picture(index).size()));
}

void PictureSurface::notify(const QRect& r)
{
    if (changed)
        changed(r.intersected(m_image.rect()));
}
