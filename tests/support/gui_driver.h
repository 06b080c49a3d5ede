#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

class DirListBox;
class Form1;
class ImageList;
class QLineEdit;
class QWidget;
struct EditorFixture;

// Drives the main window with real mouse events and checks what it shows, for the GUI tests.

// The offscreen screen is smaller than the window: maximised, the archive panel would get no mouse movement.
void showWindow(EditorFixture& fx);

// A move over `w` that Qt does not drop as a repeat when the pointer already rests on its centre.
void hover(QWidget* w);

// A left click at the centre, where a user presses a control.
void click(QWidget* w);

// A left click at the centre of `w` delivered through its window, so that it lands on whatever lies topmost there.
void clickThroughWindow(QWidget* w);

// The tooltip that shows when the pointer rests on `w` (at its centre by default), "" when none does.
QString shownToolTip(QWidget* w, QPoint at = {});

// A click on the main window's push button of that object name, for case tables that name buttons.
void clickButton(Form1& f, const QString& name);

// A double-click as the platform delivers it: press, release, double-click, release (at the centre by default).
void doubleClick(QWidget* w, QPoint at = {});

// The folder that a double-click on entry `row` of `box` opens, "" when there is no such entry. The
// double-click goes to a box of its own on the same folder, so `box` and its window see nothing of it.
QString folderOfEntry(const DirListBox& box, int row);

// Pastes the clipboard into `box` through the paste entry of its context menu: the one paste that
// raises no key press, so a box's key filter lets it through.
void pasteFromContextMenu(QLineEdit* box);

// The board widget's pixel at board twips (x, y): board points are measured inside its border.
QPoint boardPixel(Form1& f, double x, double y);

// Moves to board twips (x, y) via two points off every cell, so the board sees it even where a preview stood.
void hoverBoard(Form1& f, double x, double y);

// Keeps the first `count` pictures of `list`, as an archive loaded with fewer pictures leaves it.
void cutList(ImageList& list, int count);

// Pictures compared by their colours alone: lists, boxes and the board keep different formats.
QImage rgb(const QImage& image);
bool samePicture(const QImage& a, const QImage& b);

// The board image, uncommitted drawing included, in the format the comparisons use.
QImage boardImage(Form1& f);

// The strip shows `filled` consecutive pictures from `first` in slots 0.., the other slots empty.
void verifyStrip(Form1& f, int first, int filled);
