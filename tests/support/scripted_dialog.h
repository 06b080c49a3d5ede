#pragma once

#include "platform/common_dialog.h"

#include <QList>
#include <QStringList>
#include <functional>

// A CommonDialog that answers from a script and records what it was asked, for tests.
class ScriptedDialog : public CommonDialog {
public:
    struct Message {
        QString text;
        QString title;
        Icon icon;
    };

    // Answers, taken front first; an empty queue cancels.
    QList<std::optional<QString>> openAnswers;
    QList<std::optional<QString>> saveAnswers;
    // Called with the printer; returns false to cancel. Unset: cancel.
    std::function<bool(QPrinter&)> printerAnswer;
    // The colour the colour dialog holds when it closes.
    QColor colour = Qt::black;

    // What was shown.
    QList<FileSettings> openShown;
    QList<FileSettings> saveShown;
    QList<int> printerFlagsShown;
    int colourShown = 0;
    QList<Message> messages;

    std::optional<QString> showOpen(QWidget*, const FileSettings& settings) override
    {
        openShown << settings;
        return openAnswers.isEmpty() ? std::nullopt : openAnswers.takeFirst();
    }
    std::optional<QString> showSave(QWidget*, const FileSettings& settings) override
    {
        saveShown << settings;
        return saveAnswers.isEmpty() ? std::nullopt : saveAnswers.takeFirst();
    }
    bool showPrinter(QWidget*, QPrinter& printer, int flags) override
    {
        printerFlagsShown << flags;
        return printerAnswer ? printerAnswer(printer) : false;
    }
    QColor showColor(QWidget*) override
    {
        ++colourShown;
        return colour;
    }
    void messageBox(QWidget*, const QString& text, const QString& title, Icon icon) override
    {
        messages << Message{text, title, icon};
    }
};
