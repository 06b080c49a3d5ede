#pragma once

#include "platform/font_faces.h"
#include "platform/twips.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QString>
#include <QWidget>

// Placing controls as the windows are designed: names, fixed twips geometry, design fonts.
namespace control_layout {

inline QFont vbFont(const char* face, double points, bool bold)
{
    return font_faces::designFont(QString::fromLatin1(face), points, bold);
}

// Names the control and puts it at (left, top) with the given size, all in twips.
template <class W>
W* place(W* widget, const QString& name, double left, double top, double width, double height)
{
    widget->setObjectName(name);
    widget->setGeometry(twips::rect(left, top, width, height));
    return widget;
}

// The colour of a control's text, whichever role the control paints its text in.
inline void setTextColour(QWidget* w, const QColor& colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::Text, colour);
    pal.setColor(QPalette::ButtonText, colour);
    w->setPalette(pal);
}

// The name of element k of a control array: "Label17(3)".
inline QString indexed(const char* name, int k)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(k);
}

// A label whose single border is a black line whatever colour its text has. The border is the
// label's frame, so it may be switched off and on.
class BorderedLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        if (frameShape() == QFrame::NoFrame)
            return;
        QPainter p(this);
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// A label at its design place: caption, optional single border, centred or top-left text. Its
// text is shown as it stands: a caption, a typed text or a file name is never read as markup.
inline QLabel* makeLabel(QWidget* parent, const QString& name, double l, double t, double w, double h,
                         const QString& caption = {}, bool border = false, bool centred = false)
{
    auto* label = place(border ? new BorderedLabel(caption, parent) : new QLabel(caption, parent), name, l, t, w, h);
    label->setTextFormat(Qt::PlainText);
    if (border) {
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setIndent(0);  // a framed label would indent its text by half an "x"
    }
    label->setAlignment(centred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop));
    return label;
}

}  // namespace control_layout
