#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <cmath>
#include <cstdint>

// The editor measures everything in twips; the screen has 15 twips to a pixel.
namespace twips {

constexpr int PerPixel = 15;

inline int px(double tw) { return static_cast<int>(std::lround(tw / PerPixel)); }
inline double fromPx(double pixels) { return pixels * PerPixel; }
inline QPoint point(double x, double y) { return {px(x), px(y)}; }
inline QRect rect(double left, double top, double width, double height)
{
    return {px(left), px(top), px(width), px(height)};
}

}  // namespace twips

// Colours written as &HBBGGRR (red in the low byte) and the system's colour numbers.
namespace vb_color {

inline QColor fromBgr(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
inline uint32_t toBgr(const QColor& c) { return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16; }

// &H80000000 + n: the system's colour n, mapped to the nearest palette role.
QColor system(int n);

}  // namespace vb_color
