#include "support/bench_main.h"
#include "support/editor_fixture.h"

#include "platform/image_list.h"
#include "platform/picture_box.h"
#include "platform/twips.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

constexpr int16_t Cell = 85;
constexpr int16_t Tile = 40;  // type 3

// One started editor, shared by every benchmark of the run.
bench::Shared<EditorFixture> sharedEditor;

QPoint tileOrigin(const Module1& m, int n)
{
    return {twips::px(m.CellX[n] + m.BoardOffsetX - 360), twips::px(m.CellY[n] + m.BoardOffsetY - 322)};
}

// A click on the hover preview that places an archive-A tile on a filled cell: the snapshot to the
// clipboard, the draw, the commit, the give-back and the count, the counters and the cell table.
void BM_BoardClick(benchmark::State& state)
{
    EditorFixture& fx = sharedEditor.get();
    Form1& f = *fx.form;
    fx.module.CurrentCell = Cell;
    fx.module.SelectedImage = Tile;
    fx.module.SelectedType = 3;
    // The same type given back and taken at every click keeps the counts where they are.
    f.PlaceOnPreview();
    for (auto _ : state)
        f.PlaceOnPreview();
    benchmark::DoNotOptimize(fx.module.UsedCount);
}
BENCHMARK(BM_BoardClick)->Unit(benchmark::kMicrosecond);

// The floor of a click: one copy of the board image and one transparent draw of the tile, drawn
// as the image list draws an item (its drawn pixels found once, the least known work for them).
void BM_BoardClickFloor(benchmark::State& state)
{
    EditorFixture& fx = sharedEditor.get();
    Form1& f = *fx.form;
    QImage board = f.Picture1->surface().image();
    const QPoint at = tileOrigin(fx.module, Cell);
    for (auto _ : state) {
        QImage snapshot = board.copy();
        benchmark::DoNotOptimize(snapshot.constBits());
        f.ImageList1.drawItem(board, Tile, at);
    }
}
BENCHMARK(BM_BoardClickFloor)->Unit(benchmark::kMicrosecond);

// A double-click's fill of all 170 cells, from an empty cell table each time.
void BM_FillEmptyCells(benchmark::State& state)
{
    EditorFixture& fx = sharedEditor.get();
    Form1& f = *fx.form;
    Module1& m = fx.module;
    m.SelectedImage = Tile;
    m.SelectedType = 3;
    const auto available = m.AvailableCount;
    const auto used = m.UsedCount;
    for (auto _ : state) {
        // Putting the cells and counts back costs some 200 stores, nothing beside the fill.
        for (int n = 1; n <= Module1::CellCount; ++n)
            m.CellTable[n][Module1::CellState] = 0;
        m.AvailableCount = available;
        m.UsedCount = used;
        f.FillEmptyCells(0);
    }
}
BENCHMARK(BM_FillEmptyCells)->Unit(benchmark::kMicrosecond);

// The floor of the fill: the tile drawn transparently at the 170 tile origins, as the click's floor
// draws it.
void BM_FillEmptyCellsFloor(benchmark::State& state)
{
    EditorFixture& fx = sharedEditor.get();
    Form1& f = *fx.form;
    QImage board = f.Picture1->surface().image();
    for (auto _ : state) {
        for (int n = 1; n <= Module1::CellCount; ++n)
            f.ImageList1.drawItem(board, Tile, tileOrigin(fx.module, n));
        benchmark::DoNotOptimize(board.constBits());
    }
}
BENCHMARK(BM_FillEmptyCellsFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv,
                      {{"Board click", "BM_BoardClick", "BM_BoardClickFloor"},
                       {"FillEmptyCells", "BM_FillEmptyCells", "BM_FillEmptyCellsFloor"}},
                      [] { sharedEditor.reset(); });
}
