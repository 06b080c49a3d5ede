#pragma once

#include "board_editor/form1.h"
#include "board_editor/module1.h"
#include "support/scripted_dialog.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// A complete program folder with the shipped default data, made once per test program and copied.
QString defaultProgramFolderTemplate();

// Copies the default program folder into `target` (which must exist).
void copyDefaultProgramFolder(const QString& target);

// A temporary program folder and a main window on it, started as the program starts it.
struct EditorFixture {
    // `prepare` may change the program folder before the window is made; `start` runs StartUp.
    explicit EditorFixture(const std::function<void(const QString& folder)>& prepare = {}, bool start = true);
    ~EditorFixture();

    QString folder() const { return dir.path(); }
    QString path(const QString& relative) const { return dir.filePath(relative); }

    QTemporaryDir dir;
    Module1 module;
    ScriptedDialog dialogs;
    std::unique_ptr<Form1> form;
};

// The lines between `head` and `tail` of a message that has that title; when the message is not of
// that form, one line that shows it.
QStringList messageLines(const ScriptedDialog::Message& message, const QString& head, const QString& tail,
                         const QString& title);

// What start-up tells the user that it could not read, once the window is open: the lines of the one
// message box that the main window shows through `dialogs`, none when it shows none.
QStringList startupReport(Form1& form, ScriptedDialog& dialogs);
QStringList startupReport(EditorFixture& fx);

// Writes a text file whole (creating folders as needed).
void writeText(const QString& path, const QByteArray& contents);
QByteArray readBytes(const QString& path);

// A Windows bitmap whose header declares `width` x `height` pixels (24 bits, or 8 with run-length
// `compression` 1 and its `imageSize`), followed by `dataBytes` bytes: as much as the test wants.
QByteArray bitmapFile(int width, int height, int dataBytes, int compression = 0, int imageSize = 0);
