#pragma once

#include "platform/file_error.h"

#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>

class QPrinter;
class QWidget;

// The common dialogs and message boxes the editor shows; tests put a scripted one in place.
class CommonDialog {
public:
    // Flags of the file dialogs, as the windows set them.
    static constexpr int OverwritePrompt = 2;
    static constexpr int PathMustExist = 2048;
    // Flags of the printer dialog. Without page numbers the dialog shows no print range at all.
    static constexpr int NoSelection = 4;
    static constexpr int NoPageNums = 8;
    static constexpr int HidePrintToFile = 0x100000;

    struct FileSettings {
        QString initialFolder;
        QString fileName;
        // "Description|pattern|Description|pattern", first entry selected.
        QString filter;
        int flags = 0;
    };

    enum class Icon { None, Critical, Warning, Information };

    virtual ~CommonDialog() = default;

    // Each returns nothing when the user cancels.
    virtual std::optional<QString> showOpen(QWidget* parent, const FileSettings& settings) = 0;
    virtual std::optional<QString> showSave(QWidget* parent, const FileSettings& settings) = 0;
    // Lets the user choose the printer and its settings; false when cancelled.
    virtual bool showPrinter(QWidget* parent, QPrinter& printer, int flags) = 0;
    // The dialog's current colour when it closes, confirmed or cancelled alike.
    virtual QColor showColor(QWidget* parent) = 0;
    virtual void messageBox(QWidget* parent, const QString& text, const QString& title, Icon icon) = 0;
};

// A path as the messages show it to the user: absolute, with the platform's separators.
QString shownPath(const QString& path);

// Tells the user that a file could not be written: "Impossibile salvare <what> <path>:", the
// error, then what became of the older file and of the values.
void tellWriteFailure(CommonDialog& dialogs, QWidget* parent, const QString& title, const QString& what,
                      const QString& path, const QString& error, const QString& afterwards);
// The same for a save that failed, in the words file_error gives its result.
void tellWriteFailure(CommonDialog& dialogs, QWidget* parent, const QString& title, const QString& what,
                      const QString& path, const file_error::WriteResult& result, const QString& afterwards);

// The real dialogs, on Qt's dialog classes. The colour dialog keeps its colour between uses.
class QtCommonDialog : public CommonDialog {
public:
    std::optional<QString> showOpen(QWidget* parent, const FileSettings& settings) override;
    std::optional<QString> showSave(QWidget* parent, const FileSettings& settings) override;
    bool showPrinter(QWidget* parent, QPrinter& printer, int flags) override;
    QColor showColor(QWidget* parent) override;
    void messageBox(QWidget* parent, const QString& text, const QString& title, Icon icon) override;

    // "Image Files(*.bmp)|*.bmp|All Files(*.*)|*.*" as Qt name filters.
    static QStringList nameFilters(const QString& filter);

private:
    std::optional<QString> showFile(QWidget* parent, const FileSettings& settings, bool save);
    QColor m_colour = Qt::black;
};
