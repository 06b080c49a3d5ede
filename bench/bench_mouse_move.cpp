#include "support/bench_main.h"
#include "support/editor_fixture.h"

#include "platform/picture_box.h"
#include "platform/twips.h"
#include "platform/vb_number.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

namespace {

// A started editor on screen; cell 1 holds a tile, cells 2 and 12 are empty.
struct ShownEditor {
    EditorFixture fx;
    PictureBox* floorBoard = nullptr;

    ShownEditor()
    {
        Form1& f = *fx.form;
        fx.module.CellTable[1][Module1::CellState] = 1;
        fx.module.CellTable[1][Module1::CellTileType] = 0;
        fx.module.CellTable[1][Module1::CellImageIndex] = 5;
        // The floor's board: the same kind of control, whose movement only writes the two coordinates.
        floorBoard = new PictureBox(f.client);
        floorBoard->setGeometry(f.Picture1->geometry());
        floorBoard->hide();  // hidden, it still takes the events sent to it and adds nothing to paint
        QObject::connect(floorBoard, &PictureBox::mouseMoved, floorBoard, [&f](int, int, double x, double y) {
            f.Label1->setText(vb::Text(x));
            f.Label2->setText(vb::Text(y));
        });
        f.showNormal();
        f.resize(f.DesignSize());
        bench::waitUntilPainted(f);
    }
};

bench::Shared<ShownEditor> shared;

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

void BM_MouseMoveFloor(benchmark::State& state)
{
    ShownEditor& e = shared.get();
    Form1& f = *e.fx.form;
    bool second = false;
    for (auto _ : state) {
        move(e.floorBoard, cellPixel(f, second, false));
        second = !second;
    }
    if (f.Label2->text() != QStringLiteral("1800") && f.Label2->text() != QStringLiteral("1500"))
        state.SkipWithError("the movement wrote no coordinates");
}
BENCHMARK(BM_MouseMoveFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv,
                      {{"MouseMove between empty cells", "BM_MouseMove/0", "BM_MouseMoveFloor"},
                       {"MouseMove between a filled and an empty cell", "BM_MouseMove/1", "BM_MouseMoveFloor"}},
                      [] { shared.reset(); });
}
