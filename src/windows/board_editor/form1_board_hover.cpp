#include "board_editor/form1.h"

#include "board_editor/board_geometry.h"
#include "platform/picture_box.h"
#include "platform/twips.h"
#include "platform/vb_number.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {

// The text preview's single-line border; frame changes relayout the label, so only real changes.
void setBorder(QLabel* label, bool on)
{
    const int style = on ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame;
    if (label->frameStyle() != style)
        label->setFrameStyle(style);
}

// Shows or hides the hover preview and the text preview, the latter bordered while it shows.
void showPreviews(Form1& f, bool hover, bool text)
{
    f.Picture4->setVisible(hover);
    setBorder(f.Label4, text);
    f.Label4->setVisible(text);
}

// The area of `picture` at `area` (pixels), unscaled; what lies beyond the picture is `fill`.
QImage pictureArea(const QImage& picture, const QRect& area, const QColor& fill)
{
    if (picture.rect().contains(area))
        return picture.copy(area);
    QImage out(area.size(), QImage::Format_RGB32);
    out.fill(fill);
    const QRect inside = area.intersected(picture.rect());
    if (!inside.isEmpty()) {
        QPainter p(&out);
        p.drawImage(inside.topLeft() - area.topLeft(), picture, inside);
    }
    return out;
}

}  // namespace

void Form1::TrackBoardMouse(int, int, double x, double y)
{
    if (m.TextMode == 1)
        Frame9->hide();
    Label1->setText(vb::Text(x));
    Label2->setText(vb::Text(y));
    Picture1->surface().currentX = x;
    Picture1->surface().currentY = y;
    // The previews are hidden here and shown again where HitTestCell places them: HitTestCell
    // settles both at once, so that a preview shown again at once is not hidden and redrawn first.
    m.CurrentCell = 0;
    HitTestCell();
    DisplayTestCelle();
    ShowCellTile();
    if (m.TextMode == 1) {
        Label4->setText(vb::TrimBlanks(Text2->text()));
        Label4->adjustSize();
    }
    Label3->setText(vb::Text(m.CurrentCell));
}

void Form1::HitTestCell()
{
    const double x = Picture1->surface().currentX;
    const double y = Picture1->surface().currentY;
    const bool textMode = m.TextMode == 1;
    const int border = Picture1->frameWidth();
    bool hoverShown = false;
    bool textShown = false;
    try {
        // Only the winning cell's match is carried out: the earlier ones are all overwritten.
        const board_geometry::CellHit hit = board_geometry::hitTest(m, x, y);
        if (hit.cell > 0) {
            m.CurrentCell = hit.cell;
            if (!textMode) {
                const int16_t zoomLeft = vb::Sub(hit.centreX, board_geometry::ZoomDX);
                const int16_t zoomTop = vb::Sub(hit.centreY, board_geometry::ZoomDY);
                const QRect area = twips::rect(zoomLeft, zoomTop, board_geometry::ZoomWidth, board_geometry::ZoomHeight);
                Picture5->setPicture(pictureArea(Picture1->surface().picture(), area, Picture1->surface().backColor));
                Picture4->move(twips::px(vb::Sub(hit.centreX, board_geometry::HoverDX)) + border,
                               twips::px(vb::Sub(hit.centreY, board_geometry::HoverDY)) + border);
                hoverShown = true;
            }
        }
        if (textMode) {
            const board_geometry::Place at = board_geometry::textPreviewPlace(x, y);
            Label4->move(twips::px(at.left) + border, twips::px(at.top) + border);
            textShown = true;
        }
    } catch (const vb::Overflow&) {
        showPreviews(*this, hoverShown, false);
        throw;
    }
    showPreviews(*this, hoverShown, textShown);
}

void Form1::DisplayTestCelle()
{
    const int n = m.CurrentCell;
    Label6[1]->setText(board_geometry::cellShape(n));
    const int16_t state = m.CellTable[n][Module1::CellState];
    if (state == 0)
        Label6[2]->setText(QStringLiteral("VUOTO"));
    else if (state == 1)
        Label6[2]->setText(QStringLiteral("PIENO"));
    Label6[4]->setText(vb::Text(m.CellTable[n][Module1::CellImageIndex]));
    ShowAvailableCounts();
    ShowUsedCounts();
}

void Form1::ShowCellTile()
{
    const int n = m.CurrentCell;
    const int16_t image = m.CellTable[n][Module1::CellImageIndex];
    if (n > 0 && m.CellTable[n][Module1::CellState] == 1 && ImageList1.HasIndex(image)) {
        Picture3->setPicture(ImageList1.Picture(image));
        Label6[3]->setText(vb::Text(m.CellTable[n][Module1::CellTileType]));
    } else {
        if (Picture3->hasPicture())
            Picture3->clearPicture();
        Label6[3]->setText(QStringLiteral("VUOTO"));
    }
}

void Form1::HideBoardHover(int, int, double, double)
{
    showPreviews(*this, false, false);
    Label1->setText(QString());
    Label2->setText(QString());
}
