// The click floor: the least a program can do to put a placed tile on the screen. It shows the
// editor's screen as one picture (PIXELS: the raw 32-bit pixels of a WIDTHxHEIGHT window, as they
// stand) and, at each release of the left mouse button, keeps a copy of the board's part of it
// (the undo snapshot; the board lies at BX, BY and measures BW x BH), draws the tile bitmap TILE
// transparently with its top-left corner at the release point moved by (DX, DY), as the editor draws
// a tile from the hovered cell's centre, and repaints that area.
//
//   click_floor PIXELS WIDTH HEIGHT TILE DX DY BX BY BW BH

#include "platform/image_list.h"
#include "support/floor_listing.h"
#include "support/floor_screen.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMouseEvent>

#include <cstdio>

namespace {

class ClickFloor : public FloorScreen {
public:
    ClickFloor(const QImage& picture, const QImage& tile, QPoint offset, QRect board)
        : FloorScreen(picture), m_tile(tile), m_offset(offset), m_board(board)
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        m_snapshot = picture().copy(m_board);
        const QPoint at = event->position().toPoint() + m_offset;
        ImageList::drawTransparent(picture(), m_tile, at);
        update(QRect(at, m_tile.size()));
    }

private:
    QImage m_tile;
    QPoint m_offset;
    QRect m_board;
    QImage m_snapshot;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 11) {
        std::fprintf(stderr, "uso: click_floor PIXEL LARGHEZZA ALTEZZA TESSERA DX DY BX BY BL BA\n");
        return 2;
    }
    QFile file(args.at(1));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QImage picture(args.at(2).toInt(), args.at(3).toInt(), QImage::Format_RGB32);
    if (file.read(reinterpret_cast<char*>(picture.bits()), picture.sizeInBytes()) != picture.sizeInBytes())
        return 1;
    const QImage tile = floor_listing::decodeBitmap(args.at(4));
    if (tile.isNull())
        return 1;

    ClickFloor screen(picture, tile, QPoint(args.at(5).toInt(), args.at(6).toInt()),
                      QRect(args.at(7).toInt(), args.at(8).toInt(), args.at(9).toInt(), args.at(10).toInt()));
    screen.show();
    return app.exec();
}
