#pragma once

#include "support/editor_fixture.h"

#include "board_editor/module1.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Form2;
class QLineEdit;

// The setup window over a main window, as the main window's menu opens it.
std::unique_ptr<Form2> openSetupWindow(EditorFixture& fx);

// A main window on a fresh copy of the default program folder (see EditorFixture) with its setup
// window just opened over it.
struct SetupFixture : EditorFixture {
    explicit SetupFixture(const std::function<void(const QString& folder)>& prepare = {});
    ~SetupFixture();

    std::unique_ptr<Form2> setup;
};

// Shows the setup window and waits until it is on the screen, for the tests whose events need it there.
[[nodiscard]] bool showOnScreen(Form2& s);

// Loads `folder` into archive A or B as a user does: the folder opened in the tree, then the load
// button pressed.
void loadArchiveA(Form2& s, const QString& folder);
void loadArchiveB(Form2& s, const QString& folder);

// A tile picture that tells tile n apart from the others, and the colour that it is filled with.
QImage tile(int n);
QRgb colourOf(int n);
void writeTile(const QString& path, int n);

// The text of a number file that holds `values`.
QByteArray numbers(const QList<int>& values);

// An archive-A folder of `count` tiles t01.bmp.. with START 1, 3, 5, ... and END 2, 4, 6, ...
QString writeArchiveA(const QString& folder, int count);

// The START field and the END label of index row k.
QString startText(const Form2& s, int k);
QString endText(const Form2& s, int k);

// A click on the entry of that name in the file list, as a user picks a file.
void clickFileEntry(Form2& s, const QString& name);

// Types into a START field the way a user does: the field's text selected, then the keys.
void typeInto(QLineEdit* box, const QString& keys, bool replace = true);

TipoList tipoOf(const QList<int>& starts, const QList<int>& ends);

// The lines of the one message a load showed of what it could not read; nothing when it showed none.
QStringList loadReport(const EditorFixture& fx);
