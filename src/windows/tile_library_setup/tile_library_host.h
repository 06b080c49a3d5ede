#pragma once

#include "board_editor/module1.h"

#include <QString>
#include <cstdint>

class CommonDialog;
class ImageList;

// What the setup window may touch of the window that opens it. A load rebuilds an archive there and
// shows it; the TipoLists and ActiveArchive it changes live in Module1, which the setup window holds.
class TileLibraryHost {
public:
    // The image list of archive A (kind 0) or archive B (kind 1).
    virtual ImageList& ArchiveImageList(int16_t kind) = 0;

    // Type icon t shows image START(t) of `list` up to the first START of 0; true when no START is 0.
    virtual bool SetTypeIcons(const TipoList& tipo, const ImageList& list) = 0;

    // Switches the archive option of `kind` on. When it was off, its click handler runs at once.
    virtual void SwitchArchiveOption(int16_t kind) = 0;

    // Hides the floating sub-menu of a tile type, which must not stay over an archive being rebuilt.
    virtual void HideTypeSubMenu() = 0;

    // The folder that holds the program's data and its archive folders.
    virtual QString ProgramFolderPath() const = 0;

    // The dialogs and message boxes, so that a test's scripted ones serve both windows.
    virtual CommonDialog& Dialogs() = 0;

protected:
    ~TileLibraryHost() = default;
};
