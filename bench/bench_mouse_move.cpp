#include "support/bench_main.h"
#include "support/editor_fixture.h"

#include "platform/picture_box.h"
#include "platform/twips.h"
#include "platform/vb_number.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <optional>

namespace {

// What one mouse move leaves on screen: the labels it writes, where the hover preview stands, the
// zoom box's picture and the last-image box.
struct Visible {
    QString x, y, cell;
    std::array<QString, 5> rows;
    QPoint hover;
    QImage zoom;
    std::optional<QImage> tile;
};

// A started editor on screen; cell 1 holds a tile, cells 2 and 12 are empty.
struct ShownEditor {
    EditorFixture fx;
    PictureBox* floorBoard = nullptr;
    // What the editor shows after a move to each point, keyed by the point's y (pixels).
    std::map<int, Visible> answers;

    ShownEditor()
    {
        Form1& f = *fx.form;
        fx.module.CellTable[1][Module1::CellState] = 1;
        fx.module.CellTable[1][Module1::CellTileType] = 0;
        fx.module.CellTable[1][Module1::CellImageIndex] = 5;
        // The floor's board: the same kind of control, hidden, so that it still takes the events sent to
        // it and adds nothing to paint; its movement puts on screen what the editor's would, already known.
        floorBoard = new PictureBox(f.client);
        floorBoard->setGeometry(f.Picture1->geometry());
        floorBoard->hide();
        QObject::connect(floorBoard, &PictureBox::mouseMoved, floorBoard, [this, &f](int, int, double x, double y) {
            const Visible& v = answers[twips::px(y)];
            f.Label1->setText(vb::Text(x));
            f.Label2->setText(vb::Text(y));
            f.Label3->setText(v.cell);
            for (int r = 1; r <= 4; ++r)
                f.Label6[r]->setText(v.rows[r]);
            f.Picture4->move(v.hover);
            f.Picture5->setPicture(v.zoom);
            if (v.tile)
                f.Picture3->setPicture(*v.tile);
            else if (f.Picture3->hasPicture())
                f.Picture3->clearPicture();
        });
        f.showNormal();
        f.resize(f.DesignSize());
        bench::waitUntilPainted(f);
    }
};

bench::Shared<ShownEditor> shared;

Visible shown(Form1& f)
{
    Visible v{f.Label1->text(), f.Label2->text(), f.Label3->text(), {}, f.Picture4->pos(),
              f.Picture5->surface().picture(), std::nullopt};
    for (int r = 1; r <= 4; ++r)
        v.rows[r] = f.Label6[r]->text();
    if (f.Picture3->hasPicture())
        v.tile = f.Picture3->surface().picture();
    return v;
}

bool sameScreen(const Visible& a, const Visible& b)
{
    return a.x == b.x && a.y == b.y && a.cell == b.cell && a.rows == b.rows && a.hover == b.hover
        && a.zoom == b.zoom && a.tile == b.tile;
}

// The centre of cell 12 (second) or of cell 1 or 2 (first) in pixels of the board widget.
QPointF cellPixel(Form1& f, bool second, bool firstFilled)
{
    const int b = f.Picture1->frameWidth();
    if (second)
        return QPointF(twips::px(2700) + b, twips::px(1500) + b);
    return QPointF(twips::px(2160) + b, twips::px(firstFilled ? 1200 : 1800) + b);
}

void move(QWidget* target, const QPointF& at)
{
    QMouseEvent event(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
    QCoreApplication::processEvents();
}

// Argument 0: between two empty cells (the cell number, the hover preview and the zoom box change);
// 1: between a filled and an empty cell (every inspector row and the last-image box change too).
void BM_MouseMove(benchmark::State& state)
{
    ShownEditor& e = shared.get();
    Form1& f = *e.fx.form;
    const bool filled = state.range(0) == 1;
    bool second = false;
    for (auto _ : state) {
        move(f.Picture1, cellPixel(f, second, filled));
        second = !second;
    }
    if (e.fx.module.CurrentCell != (filled ? 1 : 2) && e.fx.module.CurrentCell != 12)
        state.SkipWithError("the movement found no cell");
}
BENCHMARK(BM_MouseMove)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The floor: the same labels written, the hover preview moved and the zoom box's picture set, all
// already known, so that only putting them on screen is left.
void BM_MouseMoveFloor(benchmark::State& state)
{
    ShownEditor& e = shared.get();
    Form1& f = *e.fx.form;
    const bool filled = state.range(0) == 1;
    e.answers.clear();
    for (bool second : {false, true}) {
        const QPointF at = cellPixel(f, second, filled);
        move(f.Picture1, at);
        e.answers[int(at.y()) - f.Picture1->frameWidth()] = shown(f);
    }
    bool second = false;
    bool same = true;
    for (auto _ : state) {
        move(e.floorBoard, cellPixel(f, second, filled));
        second = !second;
    }
    // One more move each way, checked against what the editor showed.
    for (bool s : {false, true}) {
        const QPointF at = cellPixel(f, s, filled);
        move(e.floorBoard, at);
        same = same && sameScreen(shown(f), e.answers[int(at.y()) - f.Picture1->frameWidth()]);
    }
    if (!same)
        state.SkipWithError("the floor left another screen than the editor");
}
BENCHMARK(BM_MouseMoveFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv,
                      {{"MouseMove between empty cells", "BM_MouseMove/0", "BM_MouseMoveFloor/0"},
                       {"MouseMove between a filled and an empty cell", "BM_MouseMove/1", "BM_MouseMoveFloor/1"}},
                      [] { shared.reset(); });
}
