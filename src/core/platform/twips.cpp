#include "platform/twips.h"

#include <QGuiApplication>
#include <QPalette>

namespace vb_color {

QColor system(int n)
{
    const QPalette pal = QGuiApplication::palette();
    switch (n) {
    case 1: return pal.color(QPalette::Window).darker(150);    // desktop
    case 2: return pal.color(QPalette::Highlight);             // active title bar
    case 4: return pal.color(QPalette::Window);                // menu background
    case 5: return pal.color(QPalette::Base);                  // window background
    case 8: return pal.color(QPalette::Text);                  // window text
    case 10: return pal.color(QPalette::Mid);                  // active border
    case 11: return pal.color(QPalette::Midlight);             // inactive border
    case 13: return pal.color(QPalette::Highlight);            // selection
    case 14: return pal.color(QPalette::HighlightedText);      // highlight text
    case 16: return pal.color(QPalette::Dark);                 // shadow
    case 21: return pal.color(QPalette::Shadow);               // 3-D dark shadow
    case 22: return pal.color(QPalette::Light);                // 3-D light
    default: return pal.color(QPalette::Window);
    }
}

}  // namespace vb_color
