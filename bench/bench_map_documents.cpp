#include "support/bench_main.h"
#include "support/editor_fixture.h"

#include "platform/picture_box.h"

#include <QFile>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

// One editor with all 170 cells holding an archive-A tile, shared by every benchmark of the run.
struct FullBoard {
    EditorFixture fx;
    QString picture;
    QString cells;

    FullBoard()
    {
        Form1& f = *fx.form;
        Module1& m = fx.module;
        for (int n = 1; n <= Module1::CellCount; ++n) {
            const int image = (n - 1) % f.ImageList1.Count() + 1;
            f.Picture1->surface().drawItem(f.ImageList1, image, m.CellX[n] + m.BoardOffsetX - 360,
                                           m.CellY[n] + m.BoardOffsetY - 322);
            m.CellTable[n][Module1::CellState] = 1;
            m.CellTable[n][Module1::CellTileType] = int16_t((image - 1) / 12);
            m.CellTable[n][Module1::CellImageIndex] = int16_t(image);
        }
        f.Picture1->surface().commit();
        picture = fx.path("Archivio/campo.bmp");
        cells = fx.path("Archivio/campo.Txt");
        fx.dialogs.saveAnswers << picture;
        f.SaveMapAs();
    }
};

bench::Shared<FullBoard> sharedBoard;

void BM_SaveMapAs(benchmark::State& state)
{
    FullBoard& b = sharedBoard.get();
    for (auto _ : state) {
        b.fx.dialogs.saveAnswers << b.picture;
        b.fx.form->SaveMapAs();
    }
}
BENCHMARK(BM_SaveMapAs)->Unit(benchmark::kMicrosecond);

// The floor: the same bitmap written by QImage and the same 3400 lines written straight to a file.
void BM_SaveFloor(benchmark::State& state)
{
    FullBoard& b = sharedBoard.get();
    const QImage image = b.fx.form->Picture1->surface().image();
    const QString picture = b.fx.path("floor.bmp");
    const QString cells = b.fx.path("floor.Txt");
    for (auto _ : state) {
        image.save(picture, "BMP");
        QFile file(cells);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QByteArray text;
        for (int n = 1; n <= Module1::CellCount; ++n)
            for (int a = 1; a <= Module1::CellAttributeCount; ++a)
                text += QByteArray::number(b.fx.module.CellTable[n][a]) + "\r\n";
        file.write(text);
    }
}
BENCHMARK(BM_SaveFloor)->Unit(benchmark::kMicrosecond);

void BM_OpenMap(benchmark::State& state)
{
    FullBoard& b = sharedBoard.get();
    for (auto _ : state) {
        b.fx.dialogs.openAnswers << b.picture;
        b.fx.form->OpenMap();
    }
}
BENCHMARK(BM_OpenMap)->Unit(benchmark::kMicrosecond);

// The floor: the same bitmap read by QImage and the same 3400 lines read and converted.
void BM_OpenFloor(benchmark::State& state)
{
    FullBoard& b = sharedBoard.get();
    for (auto _ : state) {
        QImage image(b.picture);
        benchmark::DoNotOptimize(image);
        QFile file(b.cells);
        file.open(QIODevice::ReadOnly);
        int k = 0;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (k == 3400)
                break;
            b.fx.module.CellTable[k / 20 + 1][k % 20 + 1] = int16_t(line.trimmed().toInt());
            ++k;
        }
    }
}
BENCHMARK(BM_OpenFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv,
                      {{"SaveMapAs", "BM_SaveMapAs", "BM_SaveFloor"}, {"OpenMap", "BM_OpenMap", "BM_OpenFloor"}},
                      [] { sharedBoard.reset(); });
}
