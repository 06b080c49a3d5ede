#include "board_editor/form1_info1.h"

#include "board_editor/module1.h"
#include "platform/file_error.h"
#include "platform/native_name.h"
#include "platform/program_paths.h"
#include "platform/regular_file.h"
#include "platform/twips.h"

#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>

Form1_info1::Form1_info1(Module1& module, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m(module)
{
    setObjectName(QStringLiteral("Form1_info1"));
    setWindowTitle(QStringLiteral("?"));
    setSizeGripEnabled(false);

    QPalette pal = palette();
    pal.setColor(QPalette::Window, vb_color::system(14));
    setPalette(pal);
    setAutoFillBackground(true);

    Text1 = new QPlainTextEdit(QStringLiteral("Text1"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twips::rect(120, 120, 10215, 9615));
    Text1->setFrameShape(QFrame::NoFrame);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Text1->setReadOnly(true);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    Text1->setFont(font);
    QPalette textPal = Text1->palette();
    textPal.setColor(QPalette::Base, vb_color::system(14));
    textPal.setColor(QPalette::Text, vb_color::system(21));
    Text1->setPalette(textPal);
    Text1->viewport()->installEventFilter(this);

    // The client area opens at a fixed place on the screen and cannot be resized.
    const QRect client = twips::rect(1800, 825, 10440, 9870);
    setFixedSize(client.size());
    setGeometry(client);

    LoadHelpText();
}

void Form1_info1::LoadHelpText()
{
    const QString path = program_paths::resolve(m.HelpFilePath);
    // A help text is a few KB; the bound keeps a runaway file from freezing the window.
    constexpr qint64 HelpFileBound = 1024 * 1024;
    const regular_file::Contents help = regular_file::read(path, HelpFileBound);
    if (!help.ok()) {
        Text1->setPlainText(QStringLiteral("Impossibile leggere il file della guida %1: %2.")
                                .arg(QDir::toNativeSeparators(native_name::shown(path)), file_error::reason(help.result)));
        return;
    }
    // The file is 8-bit text, shown as it stands.
    Text1->setPlainText(QString::fromLatin1(help.bytes));
}

void Form1_info1::CloseHelpText()
{
    hide();
    close();
}

bool Form1_info1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1->viewport() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        CloseHelpText();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Form1_info1::keyPressEvent(QKeyEvent* event)
{
    // The window closes by a click on its text or by its close button, not by Escape.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
