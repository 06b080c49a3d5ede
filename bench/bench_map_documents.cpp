/*
 * Times saving and opening a full map in the editor, each against a floor that does the same file
 * work with minimal code. All four benchmarks share one board, whose constructor fills it and
 * saves it once; the two files from that save are what both opening benchmarks read. The save
 * floor is checked byte for byte against the same pair after its timed loop. The opening
 * benchmarks load into the shared board, so its picture and cell table must still match the files
 * for later runs.
 */
#include "support/bench_main.h"
#include "support/editor_fixture.h"
#include "support/floor_listing.h"

#include "platform/picture_box.h"

#include <QFile>
#include <QImage>
#include <QtEndian>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// One editor with all 170 cells holding an archive-A tile, shared by every benchmark of the run.
struct FullBoard {
    EditorFixture fx;
    QString picture;
    QString cells;

    // Fills the drawing and the cell table directly, then saves, so the files exist even when a
    // filter runs only an opening benchmark.
    FullBoard()
    {
        Form1& f = *fx.form;
        Module1& m = fx.module;
        for (int n = 1; n <= Module1::CellCount; ++n) {
            // Image numbers start at 1 and wrap: with 100 images, cell 100 gets image 100 and cell
            // 101 image 1. The list must not be empty, since its count is the divisor.
            const int image = (n - 1) % f.ImageList1.Count() + 1;
            f.Picture1->surface().drawItem(f.ImageList1, image, m.CellX[n] + m.BoardOffsetX - 360,
                                           m.CellY[n] + m.BoardOffsetY - 322);
            m.CellTable[n][Module1::CellState] = 1;
            // Twelve images to a type, counted from 0: images 1 to 12 give type 0, image 13 gives
            // type 1.
            m.CellTable[n][Module1::CellTileType] = int16_t((image - 1) / 12);
            m.CellTable[n][Module1::CellImageIndex] = int16_t(image);
        }
        f.Picture1->surface().commit();
        picture = fx.path("Archivio/campo.bmp");
        // The editor is handed only the picture's path, so this name must match the one SaveMapAs
        // writes the cell table to.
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

// Writes `bytes` whole or not at all, as a map must be saved: a temporary file beside the target,
// written, put on disk, then renamed over the target.
bool writeThroughRename(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = target + ".tmp";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    // A short write counts as failure. The data is flushed before the rename, so the target's name
    // never points at contents not yet on disk.
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fdatasync(fd) == 0;
    ::close(fd);
    // After a failed write the rename is skipped and the old target stays untouched.
    return written && ::rename(temporary.constData(), target.constData()) == 0;
}

// The 24-bit bitmap of `image`, bottom row first, each row padded to four bytes.
QByteArray bitmapBytes(const QImage& image)
{
    const int w = image.width();
    const int h = image.height();
    // Rounds up to a multiple of four: width 5 needs 15 bytes and gets 16, width 4 stays at 12.
    const int row = (w * 3 + 3) & ~3;
    const quint32 size = 54 + quint32(row) * quint32(h);
    // The zero fill supplies the row padding and every header field not set below.
    QByteArray out(qsizetype(size), '\0');
    uchar* d = reinterpret_cast<uchar*>(out.data());
    auto put16 = [&d](int at, quint16 v) { qToLittleEndian(v, d + at); };
    auto put32 = [&d](int at, quint32 v) { qToLittleEndian(v, d + at); };
    d[0] = 'B';
    d[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(w));
    put32(22, quint32(h));
    put16(26, 1);
    put16(28, 24);
    put32(34, quint32(row) * quint32(h));
    put32(38, quint32(image.dotsPerMeterX()));
    put32(42, quint32(image.dotsPerMeterY()));
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(h - 1 - y));
        uchar* to = d + 54 + qsizetype(row) * y;
        for (int x = 0; x < w; ++x) {
            to[3 * x] = uchar(qBlue(from[x]));
            to[3 * x + 1] = uchar(qGreen(from[x]));
            to[3 * x + 2] = uchar(qRed(from[x]));
        }
    }
    return out;
}

QByteArray cellBytes(const Module1& m)
{
    QByteArray text;
    text.reserve(Module1::CellCount * Module1::CellAttributeCount * 4);
    for (int n = 1; n <= Module1::CellCount; ++n)
        for (int a = 1; a <= Module1::CellAttributeCount; ++a)
            text += QByteArray::number(m.CellTable[n][a]) + "\r\n";
    return text;
}

// The floor: the same two files, byte for byte, each written through a temporary file and a rename.
void BM_SaveFloor(benchmark::State& state)
{
    FullBoard& b = sharedBoard.get();
    const QImage& image = b.fx.form->Picture1->surface().image();
    const QString picture = b.fx.path("floor.bmp");
    const QString cells = b.fx.path("floor.Txt");
    bool written = true;
    for (auto _ : state) {
        // The call stands left of && so that both files are still written after an earlier
        // failure.
        written = writeThroughRename(picture, bitmapBytes(image)) && written;
        written = writeThroughRename(cells, cellBytes(b.fx.module)) && written;
    }
    if (!written || readBytes(picture) != readBytes(b.picture) || readBytes(cells) != readBytes(b.cells))
        state.SkipWithError("the floor did not write the editor's files");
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

// The floor: the same bitmap decoded from one read and installed as the board's picture, and the same
// 3400 lines read and converted.
void BM_OpenFloor(benchmark::State& state)
{
    FullBoard& b = sharedBoard.get();
    PictureBox* board = b.fx.form->Picture1;
    for (auto _ : state) {
        board->setPicture(floor_listing::decodeBitmap(b.picture));
        QFile file(b.cells);
        file.open(QIODevice::ReadOnly);
        int k = 0;
        for (const QByteArray& line : file.readAll().split('\n')) {
            // The text ends in a line break, so split yields an empty last piece; stopping here
            // keeps it from being stored as cell 171.
            if (k == 3400)
                break;
            // Reverses the order of cellBytes: k = 19 goes to [1][20], k = 20 to [2][1], k = 3399
            // to [170][20]. trimmed drops the carriage return left by the split.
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
