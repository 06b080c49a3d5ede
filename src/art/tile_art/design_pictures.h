#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// The main window's design-time pictures. The build draws them once with tile_art and compiles
// them in as resources, so a window is not painted anew at every start.
namespace design_pictures {

struct Entry {
    QString name;
    QImage (*paint)();
};

// Every picture by resource name, with the function that draws it.
const QList<Entry>& entries();

// The picture of that name: the compiled-in resource, or drawn now when the resource is missing; an
// opaque picture comes as RGB32, one with transparency as ARGB32.
QImage picture(const QString& name);

// The compiled-in form of a picture, and the picture back from it (null for bytes of any other form).
QByteArray rawBytes(const QImage& picture);
QImage fromRawBytes(const QByteArray& bytes);

inline QImage hexOutline() { return picture(QStringLiteral("hex_outline")); }

// The starting board is drawn at each start: its 170 outlines are cheaper to draw than the sheet is
// to decode. The board drawn ahead by a StartingBoardAhead, the first time it is asked for; else
// drawn now.
QImage startingBoard();

// Draws the starting board on a thread of its own, while the program starts, for the main window
// to take. When it goes it waits for that thread, and a board left untaken is dropped.
class StartingBoardAhead {
public:
    StartingBoardAhead();
    ~StartingBoardAhead();
    StartingBoardAhead(const StartingBoardAhead&) = delete;
    StartingBoardAhead& operator=(const StartingBoardAhead&) = delete;
};
inline QImage windowIcon() { return picture(QStringLiteral("window_icon")); }
inline QImage logoPicture() { return picture(QStringLiteral("logo")); }
inline QImage smallLogo() { return picture(QStringLiteral("small_logo")); }
inline QImage inspectorIcon() { return picture(QStringLiteral("inspector_icon")); }
inline QImage typeIcon(int t) { return picture(QStringLiteral("type_icon_%1").arg(t)); }

}  // namespace design_pictures
