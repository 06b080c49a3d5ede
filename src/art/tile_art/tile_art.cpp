/*
 * Paints the tiles, overlays, icons, logos and starting board in code. A tile begins in
 * paintLayer, which gives a painting function a painter in a regular hex frame and a random
 * generator with a fixed seed. composeSolid or composeOverlay then cuts the layer to the pixel hex
 * from hexShape, and buildArchive lines the tiles up by type, design and variant. White means
 * transparent in finished tiles, so white paint is shifted by one step. Each random draw moves the
 * generator on: adding, dropping or reordering one changes what later draws in that tile yield.
 */
#include "tile_art/tile_art.h"

#include "platform/image_list.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <functional>

namespace tile_art {

namespace {

constexpr QRgb White = 0xFFFFFFFFu;
constexpr QRgb NearWhite = 0xFFFEFEFEu;
constexpr int DesignCount = 2;
constexpr int RotationCount = 6;
// Ties the painting to the archive layout: 2 designs in 6 variants fill the 12 pictures of a type,
// and the start and end numbers in buildArchive rely on that.
static_assert(DesignCount * RotationCount == PicturesPerType);
// Tiles are painted at twice their size and scaled down, which keeps small strokes soft but solid.
constexpr int Supersample = 2;
// Half the height of a regular hex whose corners lie at distance 1 from its centre.
const double HexHalfHeight = std::sqrt(3.0) / 2.0;

QRgb outlineColour()
{
    return qRgb(150, 100, 0);
}

// Bresenham's line with both end points drawn, in any direction. dy is kept negative, so err is
// the sum of both distances. From (0,20) to (12,0) it starts with dx 12, dy -20 and err -8, and
// goes on to (1,19), (1,18) and (2,17). setPixel needs every point to lie within the image.
void plotLine(QImage& image, int x0, int y0, int x1, int y1, QRgb colour)
{
    const int dx = std::abs(x1 - x0);
    const int sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0);
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        image.setPixel(x0, y0, colour);
        if (x0 == x1 && y0 == y1)
            break;
        // Both tests below use this one value, taken before err changes; that lets a single step
        // move in x and y at once, as the first step from (0,20) to (1,19) does.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// The outline picture and, per row, the first and last column that belong to the hex.
struct HexShape {
    // White everywhere but on the outline itself, which is how hexShape finds the row limits and
    // onEdge tells the border from the rest.
    QImage outline;
    std::array<int, TileHeight> left{};
    std::array<int, TileHeight> right{};

    // The outline counts as inside, so callers that treat the edge differently must ask onEdge as
    // well. Row 0 runs from column 12 to 36, row 20 from 0 to 48.
    bool inside(int x, int y) const { return x >= left[y] && x <= right[y]; }
    bool onEdge(int x, int y) const { return outline.pixel(x, y) != White; }
};

// Built on the first call and constant from then on. The initialisation of a local static is
// guarded by the language, which matters because the starting board may be drawn on a second
// thread while another one asks for the same shape.
const HexShape& hexShape()
{
    static const HexShape shape = [] {
        HexShape s;
        s.outline = QImage(TileWidth, TileHeight, QImage::Format_RGB32);
        s.outline.fill(White);
        const QRgb brown = outlineColour();
        for (int x = 12; x <= 36; ++x) {
            s.outline.setPixel(x, 0, brown);
            s.outline.setPixel(x, 40, brown);
        }
        // Every slanted side runs left to right, so the side two neighbouring cells share on the board
        // is drawn on the same pixels by both.
        plotLine(s.outline, 0, 20, 12, 0, brown);
        plotLine(s.outline, 36, 0, 48, 20, brown);
        // An example of a shared side: the upper right one runs from (36,0) to (48,20). The
        // neighbour placed 36 to the right and 20 up has its lower left side from (0,20) to
        // (12,40), which lands on the same board pixels, drawn in the same direction.
        plotLine(s.outline, 0, 20, 12, 40, brown);
        plotLine(s.outline, 36, 40, 48, 20, brown);
        for (int y = 0; y < TileHeight; ++y) {
            // Start values that leave a row without outline pixels empty: left is then beyond the
            // last column and right is -1, so inside() is false for every x.
            int first = TileWidth, last = -1;
            for (int x = 0; x < TileWidth; ++x) {
                if (s.outline.pixel(x, y) != White) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
            s.left[y] = first;
            s.right[y] = last;
        }
        return s;
    }();
    return shape;
}

// ---- painting in the tile's own frame ----
//
// Tile content is painted in a frame where the hex is regular, centred on the origin, with its corners at
// distance 1 and its flat sides at distance HexHalfHeight; a rotation by 60 degrees then maps sides onto sides.

using Painting = std::function<void(QPainter&, QRandomGenerator&)>;

// QTransform applies the call made last first, so a point is rotated, stretched, moved to the
// tile's middle and then enlarged. The corner (1,0) without rotation becomes (24,0), then
// (48.5,20.5), and (97,41) at scale 2. The rotation has to act in the regular frame; after the
// uneven stretch a turn by 60 degrees would no longer map the hex onto itself.
QTransform tileFrame(double pixelScale, int rotation)
{
    QTransform t;
    t.scale(pixelScale, pixelScale);
    t.translate(24.5, 20.5);
    t.scale(24.0, 20.0 / HexHalfHeight);
    t.rotate(60.0 * rotation);
    return t;
}

// The generator is made anew from the seed on each call, so the six rotations of a design show the
// same trees and tufts, just turned. The returned pixels are premultiplied, and both compose
// functions count on that.
QImage paintLayer(int rotation, quint32 seed, const Painting& paint)
{
    QImage big(TileWidth * Supersample, TileHeight * Supersample, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        // The painter lives in a block of its own so that it has finished with the image before
        // the scaling below reads it.
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.setTransform(tileFrame(Supersample, rotation));
        QRandomGenerator rng(seed);
        paint(p, rng);
    }
    return big.scaled(TileWidth, TileHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Each part has its own decimal places, so tiles get different seeds as long as salt stays below
// 10 and design and type below 100. Archive 1, type 3, design 1, salt 0 adds 103010 to the base.
// The rotation is left out on purpose: it must not change the picture.
quint32 seedFor(int archive, int type, int design, int salt)
{
    return 0x9A71u + quint32(archive) * 100000u + quint32(type) * 1000u + quint32(design) * 10u + quint32(salt);
}

// A solid tile: the painted layer inside the hex, its edge in a darker shade of the ground, white outside.
QImage composeSolid(const QImage& layer, const QColor& ground)
{
    // Expects a layer that is opaque over the whole hex, which the ground fill in paintGrass
    // provides. A pixel left fully transparent would come out black, since its alpha is simply set
    // to full.
    const HexShape& hex = hexShape();
    const QRgb edge = ground.darker(150).rgb();
    QImage out(TileWidth, TileHeight, QImage::Format_RGB32);
    for (int y = 0; y < TileHeight; ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        QRgb* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < TileWidth; ++x) {
            if (!hex.inside(x, y)) {
                to[x] = White;
            } else if (hex.onEdge(x, y)) {
                // The border comes from the pixel outline and not from the painting, so it stays
                // one crisp line whatever the rotation.
                to[x] = edge;
            } else {
                const QRgb c = qUnpremultiply(from[x]) | 0xFF000000u;
                // Pure white would be taken as transparent and leave a hole in the tile; one step
                // darker in each channel cannot be told apart by eye.
                to[x] = c == White ? NearWhite : c;
            }
        }
    }
    return out;
}

// An overlay: opaque strokes inside the hex, white (the transparent colour) everywhere else. Half-covered
// pixels take the stroke's own colour, so an overlay leaves no pale fringe on the tile beneath it.
QImage composeOverlay(const QImage& layer)
{
    // The cut at alpha 128 also decides about shadows. A house shadow has alpha 120 and vanishes
    // where nothing else covers it, while those of trees (130) and walls (150) stay and become
    // solid dark areas. Changing such an alpha across 128 therefore changes the overlays visibly.
    const HexShape& hex = hexShape();
    QImage out(TileWidth, TileHeight, QImage::Format_RGB32);
    for (int y = 0; y < TileHeight; ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        QRgb* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < TileWidth; ++x) {
            const QRgb p = from[x];
            if (!hex.inside(x, y) || hex.onEdge(x, y) || qAlpha(p) < 128) {
                to[x] = White;
            } else {
                // Dividing the alpha out gives back the stroke's colour: a half-covered red pixel
                // stored as (128,0,0) with alpha 128 becomes (255,0,0), not a dull red.
                const QRgb c = qUnpremultiply(p) | 0xFF000000u;
                to[x] = c == White ? NearWhite : c;
            }
        }
    }
    return out;
}

double uniform(QRandomGenerator& rng, double lo, double hi)
{
    // generateDouble yields values from 0 up to but not including 1, so lo can occur while hi is
    // the open end.
    return lo + (hi - lo) * rng.generateDouble();
}

// Draws points in the enclosing square until one falls into the disk, which spreads them evenly
// over its area; about 79 of 100 are accepted. The number of random draws thus varies from call to
// call.
QPointF randomInDisk(QRandomGenerator& rng, double radius)
{
    for (;;) {
        const QPointF at(uniform(rng, -radius, radius), uniform(rng, -radius, radius));
        if (at.x() * at.x() + at.y() * at.y() <= radius * radius)
            return at;
    }
}

// Points of a disk that keep a distance from each other, for trees, rocks and pools.
QList<QPointF> scatter(QRandomGenerator& rng, int count, double radius, double spacing)
{
    QList<QPointF> points;
    // Gives up after 40 attempts per wanted point, because a crowded disk may have no room left.
    // The result can be shorter than count, so callers loop over what they get: 26 trees are tried
    // for at most 1040 times.
    for (int attempt = 0; attempt < count * 40 && points.size() < count; ++attempt) {
        const QPointF at = randomInDisk(rng, radius);
        // Squared distances are compared, which spares the root. The first point is accepted at
        // once, as there is no other to be near.
        const bool clear = std::none_of(points.cbegin(), points.cend(), [&](const QPointF& other) {
            const QPointF d = other - at;
            return d.x() * d.x() + d.y() * d.y() < spacing * spacing;
        });
        if (clear)
            points.append(at);
    }
    return points;
}

// The middle of hex side `side` (0 top, then clockwise) pushed out to `distance` from the centre.
QPointF sidePoint(int side, double distance)
{
    // The y axis points down, so -90 degrees is the top and growing angles go clockwise. Side 2
    // lies at 30 degrees, to the lower right: distance 1 gives about (0.87, 0.5). The side itself
    // is met at HexHalfHeight, so larger distances lie outside the hex.
    const double a = qDegreesToRadians(-90.0 + 60.0 * side);
    return {distance * std::cos(a), distance * std::sin(a)};
}

// Small round shapes as polygons: at a few pixels across they look the same as curves and paint much faster.
QPolygonF disc(QPointF centre, double rx, double ry)
{
    constexpr int Corners = 14;
    QPolygonF polygon;
    polygon.reserve(Corners);
    for (int i = 0; i < Corners; ++i) {
        const double a = 2.0 * M_PI * i / Corners;
        polygon << centre + QPointF(rx * std::cos(a), ry * std::sin(a));
    }
    return polygon;
}

// addPolygon leaves the outline open, and disc does not repeat its first corner, hence the
// explicit close.
void addDisc(QPainterPath& path, QPointF centre, double r)
{
    path.addPolygon(disc(centre, r, r));
    path.closeSubpath();
}

// Shifts saturation and value by up to amount either way and keeps the hue; the + 1 is there
// because the upper bound of bounded() is exclusive. Alpha is not carried over: the result is
// opaque, so a transparency has to be set after the jitter, as paintGrass does.
QColor jitter(QRandomGenerator& rng, const QColor& c, int amount)
{
    int h = 0, s = 0, v = 0;
    c.getHsv(&h, &s, &v);
    s = std::clamp(s + int(rng.bounded(-amount, amount + 1)), 0, 255);
    v = std::clamp(v + int(rng.bounded(-amount, amount + 1)), 0, 255);
    return QColor::fromHsv(h, s, v);
}

QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

void strokePath(QPainter& p, const QPainterPath& path, const QColor& colour, double width,
                Qt::PenCapStyle cap = Qt::RoundCap)
{
    // Without this an open path would be filled with whatever brush the last shape left behind.
    // The pen and the empty brush stay set afterwards, so a caller that fills shapes next must set
    // its own again.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, width, Qt::SolidLine, cap, Qt::RoundJoin));
    p.drawPath(path);
}

// A curve between two sides; `pull` sets how far its control points lie from the centre, the bends move them.
QPainterPath sideToSide(int from, int to, double pull, QPointF bendFrom = {}, QPointF bendTo = {})
{
    // The ends lie at 1.05, beyond the side at about 0.87, so the rounded stroke ends are cut off
    // with the outside. Without a bend the control point is on the line from the centre through
    // the side's middle; the curve then crosses the side there at a right angle and meets the one
    // on the next tile without a kink.
    QPainterPath path(sidePoint(from, 1.05));
    path.cubicTo(sidePoint(from, pull) + bendFrom, sidePoint(to, pull) + bendTo, sidePoint(to, 1.05));
    return path;
}

QPainterPath sideToPoint(int side, QPointF to)
{
    // Runs up to the given point and ends there with the stroke's round cap. Several of these with
    // the same point form a junction.
    QPainterPath path(sidePoint(side, 1.05));
    path.quadTo(sidePoint(side, 0.45), to);
    return path;
}

// A closed, smoothly irregular outline around `centre`.
QPainterPath blobPath(QRandomGenerator& rng, QPointF centre, double radius, double irregularity, int points = 9)
{
    QList<QPointF> rim;
    for (int i = 0; i < points; ++i) {
        const double a = 2.0 * M_PI * i / points;
        // With irregularity 0.3 a radius of 0.2 varies between 0.14 and 0.26 from one rim point to
        // the next.
        const double r = radius * uniform(rng, 1.0 - irregularity, 1.0 + irregularity);
        rim.append(centre + QPointF(r * std::cos(a), r * std::sin(a)));
    }
    // The curve runs through the midpoints between neighbouring rim points and uses the rim points
    // as control points. Adjoining pieces then share their tangent at each midpoint, so the
    // outline has no corners. It starts between the last point and the first, where the loop also
    // ends.
    QPainterPath path((rim[points - 1] + rim[0]) / 2.0);
    for (int i = 0; i < points; ++i)
        path.quadTo(rim[i], (rim[i] + rim[(i + 1) % points]) / 2.0);
    path.closeSubpath();
    return path;
}

// Read from the bottom up: the centre is moved to the origin, the path scaled, then moved back, so
// the centre stays where it is. A factor above 1 gives the wider copy that serves as a rim.
QPainterPath scaledAbout(const QPainterPath& path, QPointF centre, double factor)
{
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.scale(factor, factor);
    t.translate(-centre.x(), -centre.y());
    return t.map(path);
}

// ---- terrain pieces ----

void paintGrass(QPainter& p, QRandomGenerator& rng, const QColor& base, int tufts)
{
    // Covers the whole tile at any rotation, as the picture's corners are only about 1.35 from the
    // origin. This has to be the first thing painted on a solid tile, for it hides all that came
    // before.
    p.fillRect(QRectF(-2, -2, 4, 4), base);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        p.setBrush(withAlpha(jitter(rng, base, 16), 120));
        const QPointF at = randomInDisk(rng, 1.05);
        const double r = uniform(rng, 0.06, 0.17);
        p.drawPolygon(disc(at, r, r * uniform(rng, 0.6, 1.0)));
    }
    p.setBrush(withAlpha(base.lighter(118), 170));
    for (int i = 0; i < 25; ++i)
        p.drawRect(QRectF(randomInDisk(rng, 1.0), QSizeF(0.04, 0.035)));
    // Three short blades from one foot. They belong to the tile's frame and so turn with it; in a
    // rotated tile they no longer point up.
    p.setPen(QPen(base.darker(150), 0.035, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < tufts; ++i) {
        const QPointF at = randomInDisk(rng, 1.0);
        p.drawLine(at, at + QPointF(-0.04, -0.075));
        p.drawLine(at, at + QPointF(0.0, -0.09));
        p.drawLine(at, at + QPointF(0.04, -0.075));
    }
}

// An invalid rut colour marks a paved road: paintRoads then draws a dashed centre line in place of
// wheel tracks.
struct RoadStyle {
    QColor verge;
    QColor surface;
    QColor rut;
};

const RoadStyle DirtRoad{QColor(104, 86, 48), QColor(196, 166, 104), QColor(164, 134, 82)};
const RoadStyle PavedRoad{QColor(78, 78, 74), QColor(156, 154, 148), QColor()};

void paintRoads(QPainter& p, const QList<QPainterPath>& paths, const RoadStyle& style, double width = 0.22)
{
    // All verges are painted before any surface. If each road were finished on its own, the verge
    // of the second would cut across the surface of the first where they meet. A width of 0.22
    // leaves 0.04 of verge on either side.
    for (const QPainterPath& path : paths)
        strokePath(p, path, style.verge, width + 0.08);
    for (const QPainterPath& path : paths)
        strokePath(p, path, style.surface, width);
    if (style.rut.isValid()) {
        // Wheel ruts: a narrower dark stroke covered by a narrower light one leaves two thin tracks.
        for (const QPainterPath& path : paths)
            strokePath(p, path, style.rut, width * 0.68);
        for (const QPainterPath& path : paths)
            strokePath(p, path, style.surface, width * 0.5);
    } else {
        // Dash lengths count in pen widths, so 3 means 0.075 here. The flat cap keeps the dashes
        // from growing into the gaps.
        QPen centreLine(style.surface.lighter(118), 0.025, Qt::SolidLine, Qt::FlatCap);
        centreLine.setDashPattern({3.0, 3.0});
        p.setPen(centreLine);
        p.setBrush(Qt::NoBrush);
        for (const QPainterPath& path : paths)
            p.drawPath(path);
    }
}

void paintRiver(QPainter& p, const QPainterPath& path, double width)
{
    // Four strokes on the same path, widest first, each leaving a strip of the one below: grass
    // bank, sand, deep water, lighter water. For a width of 0.24 they measure 0.42, 0.32, 0.24 and
    // 0.13.
    strokePath(p, path, QColor(78, 112, 46), width + 0.18);
    strokePath(p, path, QColor(166, 146, 96), width + 0.08);
    strokePath(p, path, QColor(36, 84, 156), width);
    strokePath(p, path, QColor(64, 124, 196), width * 0.55);
    QPen glint(QColor(170, 206, 238), 0.025, Qt::SolidLine, Qt::RoundCap);
    glint.setDashPattern({2.0, 6.0});
    p.setPen(glint);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void paintTree(QPainter& p, QRandomGenerator& rng, QPointF at, double r, const QColor& crown)
{
    // The crown is a union of lobes; filling it once with a widened copy underneath gives its dark rim.
    QPainterPath shape, rim;
    // Lobes overlap, and the default odd-even rule would leave holes where two of them cover the
    // same spot; the winding rule fills them as one shape.
    shape.setFillRule(Qt::WindingFill);
    rim.setFillRule(Qt::WindingFill);
    const double edge = 0.022;
    addDisc(shape, at, r * 0.72);
    addDisc(rim, at, r * 0.72 + edge);
    const int lobes = 5 + int(rng.bounded(3));
    const double turn = uniform(rng, 0.0, 2.0 * M_PI);
    for (int i = 0; i < lobes; ++i) {
        const double a = turn + 2.0 * M_PI * i / lobes;
        const double lobe = r * uniform(rng, 0.38, 0.5);
        // Placed so that the lobe's outer side just reaches r from the trunk: larger lobes sit
        // further in, and the crown keeps its size.
        const QPointF centre = at + QPointF(std::cos(a), std::sin(a)) * (r - lobe);
        addDisc(shape, centre, lobe);
        addDisc(rim, centre, lobe + edge);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(18, 36, 14, 130));
    p.drawPath(shape.translated(r * 0.28, r * 0.32));
    p.setBrush(crown.darker(210));
    p.drawPath(rim);
    // The light comes from the upper left and the shadow falls to the lower right, as for houses
    // and rocks, all in the tile's own frame.
    QRadialGradient light(at - QPointF(r * 0.35, r * 0.35), r * 1.5);
    light.setColorAt(0.0, crown.lighter(140));
    light.setColorAt(1.0, crown.darker(170));
    p.setBrush(light);
    p.drawPath(shape);
}

void paintTrees(QPainter& p, QRandomGenerator& rng, int count, double spread, double spacing, double rMin,
                double rMax)
{
    // All places are chosen before the first tree is painted. Where crowns overlap, the later tree
    // covers the earlier one.
    const QList<QPointF> places = scatter(rng, count, spread, spacing);
    for (const QPointF& at : places) {
        const QColor crown = jitter(rng, QColor(58, 112, 38), 18);
        paintTree(p, rng, at, uniform(rng, rMin, rMax), crown);
    }
}

// A house seen from above: a hipped roof with its ridge along the long side.
void paintHouse(QPainter& p, QPointF centre, double length, double depth, double angle, const QColor& roof)
{
    // The frame is moved and turned for this house alone; without the restore at the end the rest
    // of the tile would be painted in the wrong place. The angle is in degrees.
    p.save();
    p.translate(centre);
    p.rotate(angle);
    const double l = length / 2.0, d = depth / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 26, 14, 120));
    p.drawRect(QRectF(-l + 0.05, -d + 0.06, length, depth));
    const QPointF a(-l, -d), b(l, -d), c(l, d), e(-l, d);
    // The ridge stops half a depth short of each end, so the hips run at 45 degrees. A roof of 0.7
    // by 0.44 has its ridge from -0.13 to 0.13. The depth must not exceed the length, or the two
    // ridge ends would change places.
    const QPointF r1(-l + d, 0), r2(l - d, 0);
    p.setBrush(roof.lighter(118));
    p.drawPolygon(QPolygonF({a, b, r2, r1}));
    p.setBrush(roof.darker(125));
    p.drawPolygon(QPolygonF({e, c, r2, r1}));
    p.setBrush(roof);
    p.drawPolygon(QPolygonF({a, r1, e}));
    p.drawPolygon(QPolygonF({b, c, r2}));
    p.setPen(QPen(roof.darker(190), 0.025, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF({a, b, c, e}));
    p.drawLine(r1, r2);
    p.drawLine(a, r1);
    p.drawLine(e, r1);
    p.drawLine(b, r2);
    p.drawLine(c, r2);
    p.restore();
}

void paintRock(QPainter& p, QRandomGenerator& rng, QPointF at, double r)
{
    QPolygonF rock;
    // Six to eight corners at uneven distances; the factor on y below flattens the stone a little,
    // so that it seems to lie on the ground.
    const int corners = 6 + int(rng.bounded(3));
    const double turn = uniform(rng, 0.0, 2.0 * M_PI);
    for (int i = 0; i < corners; ++i) {
        const double a = turn + 2.0 * M_PI * i / corners;
        const double d = r * uniform(rng, 0.7, 1.1);
        rock << at + QPointF(d * std::cos(a), d * std::sin(a) * 0.85);
    }
    QLinearGradient light(at - QPointF(r, r), at + QPointF(r, r));
    const QColor stone = jitter(rng, QColor(136, 132, 124), 14);
    light.setColorAt(0.0, stone.lighter(135));
    light.setColorAt(1.0, stone.darker(150));
    p.setBrush(light);
    p.setPen(QPen(QColor(58, 56, 52), 0.025, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(rock);
    p.setPen(QPen(stone.darker(170), 0.018, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at + QPointF(-r * 0.3, -r * 0.1), at + QPointF(r * 0.25, r * 0.2));
}

void paintHedge(QPainter& p, QRandomGenerator& rng, const QPainterPath& line)
{
    strokePath(p, line, QColor(28, 58, 22), 0.17);
    // One bush for about every 0.06 of length, and at least six steps for a short line. The loop
    // includes both ends: a length of 1.45 gives 24 steps and 25 bushes.
    const int bushes = std::max(6, int(line.length() / 0.06));
    for (int i = 0; i <= bushes; ++i) {
        const QPointF at = line.pointAtPercent(double(i) / bushes) + randomInDisk(rng, 0.015);
        const double r = uniform(rng, 0.055, 0.08);
        QRadialGradient light(at - QPointF(r * 0.4, r * 0.4), r * 1.6);
        const QColor leaf = jitter(rng, QColor(52, 104, 36), 14);
        light.setColorAt(0.0, leaf.lighter(140));
        light.setColorAt(1.0, leaf.darker(150));
        p.setPen(Qt::NoPen);
        p.setBrush(light);
        p.drawPolygon(disc(at, r, r));
    }
}

void paintWall(QPainter& p, const QPainterPath& line)
{
    strokePath(p, line, QColor(20, 22, 18, 150), 0.17);
    // The dark stroke lies under the blocks and shows in the gaps between them as joints. At pen
    // width 0.1 the dash pattern makes blocks 0.13 long with 0.03 between.
    strokePath(p, line, QColor(80, 76, 70), 0.14, Qt::FlatCap);
    QPen blocks(QColor(176, 170, 158), 0.1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    blocks.setDashPattern({1.3, 0.3});
    p.setPen(blocks);
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);
}

void paintCrater(QPainter& p, QRandomGenerator& rng, QPointF at, double r)
{
    // One random outline serves for both the bowl and the ring of thrown-up earth, so the ring
    // follows the bowl's shape at 1.25 times its size.
    const QPainterPath rim = blobPath(rng, at, r, 0.12, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(112, 90, 60));
    p.drawPath(scaledAbout(rim, at, 1.25));
    QRadialGradient bowl(at + QPointF(r * 0.2, r * 0.2), r);
    bowl.setColorAt(0.0, QColor(54, 40, 26));
    bowl.setColorAt(1.0, QColor(104, 82, 54));
    p.setBrush(bowl);
    p.setPen(QPen(QColor(168, 142, 100), 0.035));
    p.drawPath(rim);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 70, 46));
    for (int i = 0; i < 7; ++i) {
        const double a = uniform(rng, 0.0, 2.0 * M_PI);
        // The specks start at 1.35 times the radius, outside the ring, and may reach 1.8 times.
        const double d = r * uniform(rng, 1.35, 1.8);
        p.drawPolygon(disc(at + QPointF(d * std::cos(a), d * std::sin(a)), 0.025, 0.025));
    }
}

// Letters and digits as strokes on a 4 x 6 grid, so that no font is needed.
QList<QList<QPointF>> glyph(QChar c)
{
    using S = QList<QPointF>;
    // Grid points have y 0 at the top and 6 at the bottom; each inner list is one stroke drawn
    // without lifting the pen. Just the digits and the letters of the logo are there. Another
    // character gives no strokes, so a new text needs its letters added here.
    switch (c.unicode()) {
    case 'P': return {S{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}};
    case 'A': return {S{{0, 6}, {2, 0}, {4, 6}}, S{{0.7, 4}, {3.3, 4}}};
    case 'V': return {S{{0, 0}, {2, 6}, {4, 0}}};
    case 'I': return {S{{2, 0}, {2, 6}}, S{{1, 0}, {3, 0}}, S{{1, 6}, {3, 6}}};
    case 'M': return {S{{0, 6}, {0, 0}, {2, 3}, {4, 0}, {4, 6}}};
    case 'O':
    case '0': return {S{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}};
    case '1': return {S{{1, 1.2}, {2.4, 0}, {2.4, 6}}, S{{1, 6}, {3.8, 6}}};
    case '2': return {S{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2.2}, {0, 6}, {4, 6}}};
    case '3': return {S{{0, 0}, {4, 0}, {1.8, 2.6}, {3, 2.6}, {4, 3.6}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}};
    case '4': return {S{{3, 6}, {3, 0}, {0, 4.2}, {4, 4.2}}};
    case '5': return {S{{4, 0}, {0.3, 0}, {0, 2.6}, {3, 2.6}, {4, 3.6}, {4, 5}, {3, 6}, {0, 6}}};
    case '6': return {S{{3.4, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 3.6}, {3, 2.6}, {0, 2.6}}};
    case '7': return {S{{0, 0}, {4, 0}, {1.5, 6}}};
    case '8':
        return {S{{1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {1, 3}, {0, 2}, {0, 1}, {1, 0}},
                S{{1, 3}, {0, 4}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}}};
    case '9': return {S{{0.6, 6}, {3, 6}, {4, 5}, {4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 2.4}, {1, 3.4}, {4, 3.4}}};
    default: return {};
    }
}

// Draws `text` with its top-left corner at `topLeft`; `unit` is one grid step of a glyph.
void drawStrokeText(QPainter& p, const QString& text, QPointF topLeft, double unit, const QPen& pen)
{
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPointF origin = topLeft;
    for (const QChar c : text) {
        for (const QList<QPointF>& stroke : glyph(c)) {
            QPolygonF line;
            for (const QPointF& q : stroke)
                line << origin + q * unit;
            p.drawPolyline(line);
        }
        // A glyph is 4 steps wide and 1.6 follow as a gap. A character without strokes still takes
        // its place.
        origin.rx() += 5.6 * unit;
    }
}

double strokeTextWidth(const QString& text, double unit)
{
    // The gap after the last character is taken off again, which centring needs: two characters at
    // unit 0.075 are 9.6 steps or 0.72 wide. The pen's own thickness is not counted.
    return text.isEmpty() ? 0.0 : (5.6 * text.size() - 1.6) * unit;
}

// ---- archive A: solid tiles ----

QColor solidGround(int type, int design)
{
    // Asked for twice per tile, by paintSolid for the ground and by solidTile for the border
    // shade, so that the two match.
    switch (type) {
    case 0: return design == 0 ? QColor(112, 158, 64) : QColor(138, 162, 78);
    case 1: return design == 0 ? QColor(124, 152, 70) : QColor(132, 146, 72);
    case 2: return QColor(108, 150, 62);
    case 3: return design == 0 ? QColor(72, 114, 44) : QColor(98, 140, 56);
    case 4:
    case 5: return design == 0 ? QColor(116, 156, 66) : QColor(110, 150, 64);
    case 6: return QColor(110, 152, 62);
    case 7: return QColor(118, 156, 68);
    case 8: return QColor(104, 124, 70);
    case 9: return design == 0 ? QColor(138, 146, 78) : QColor(128, 144, 74);
    default: return QColor(112, 158, 64);
    }
}

void paintSlope(QPainter& p, int design)
{
    const QPen contour(QColor(112, 82, 38), 0.045, Qt::SolidLine, Qt::RoundCap);
    if (design == 0) {
        QLinearGradient shade(QPointF(0, 0.9), QPointF(0, -0.9));
        shade.setColorAt(0.0, QColor(40, 50, 20, 60));
        shade.setColorAt(1.0, QColor(236, 224, 150, 80));
        p.fillRect(QRectF(-2, -2, 4, 4), shade);
        // Contour lines at y -0.6, -0.24, 0.12 and 0.48, each with nine small ticks on its lower
        // side to show which way the ground falls.
        for (int j = 0; j < 4; ++j) {
            const double y = -0.6 + 0.36 * j;
            QPainterPath line(QPointF(-1.2, y + 0.08));
            line.cubicTo(QPointF(-0.4, y - 0.16), QPointF(0.3, y + 0.2), QPointF(1.2, y - 0.05));
            strokePath(p, line, contour.color(), contour.widthF());
            p.setPen(QPen(contour.color(), 0.025, Qt::SolidLine, Qt::RoundCap));
            for (int i = 0; i < 9; ++i) {
                const QPointF at = line.pointAtPercent(0.05 + 0.1 * i);
                p.drawLine(at, at + QPointF(0, 0.07));
            }
        }
    } else {
        // The rings are centred above the hex, so only their lower arcs cross the tile; radii run
        // from 0.62 to 1.64.
        const QPointF top(0.75, -1.2);
        QRadialGradient shade(top, 2.0);
        shade.setColorAt(0.0, QColor(236, 220, 150, 110));
        shade.setColorAt(1.0, QColor(40, 50, 20, 50));
        p.fillRect(QRectF(-2, -2, 4, 4), shade);
        for (int j = 0; j < 4; ++j) {
            const double r = 0.62 + 0.34 * j;
            QPainterPath arc;
            arc.addEllipse(top, r, r * 0.9);
            strokePath(p, arc, contour.color(), contour.widthF());
        }
    }
}

void paintWood(QPainter& p, QRandomGenerator& rng, int design)
{
    if (design == 0) {
        p.setPen(Qt::NoPen);
        // A dark floor under the dense wood, so that gaps between the crowns look like shade and
        // not like meadow.
        p.setBrush(QColor(44, 78, 28));
        p.drawEllipse(QPointF(0, 0), 0.95, 0.85);
        paintTrees(p, rng, 26, 0.95, 0.2, 0.15, 0.21);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(64, 102, 40, 150));
        for (int i = 0; i < 10; ++i)
            p.drawPolygon(disc(randomInDisk(rng, 0.8), 0.09, 0.07));
        paintTrees(p, rng, 9, 0.8, 0.34, 0.13, 0.19);
    }
}

void paintBuilding(QPainter& p, QRandomGenerator& rng, int design)
{
    if (design == 0) {
        QPainterPath track(QPointF(0, 0.2));
        track.lineTo(sidePoint(3, 1.05));
        paintRoads(p, {track}, DirtRoad, 0.1);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(84, 120, 44));
        p.drawRect(QRectF(0.3, -0.2, 0.34, 0.38));
        p.setPen(QPen(QColor(60, 92, 30), 0.03));
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(0.34, -0.14 + 0.09 * i), QPointF(0.6, -0.14 + 0.09 * i));
        paintHouse(p, QPointF(-0.1, -0.1), 0.7, 0.44, 0, QColor(176, 72, 48));
        paintTree(p, rng, QPointF(-0.55, 0.4), 0.15, QColor(58, 112, 38));
    } else {
        QPainterPath yard;
        yard.addRoundedRect(QRectF(-0.62, -0.5, 1.2, 1.0), 0.08, 0.08);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 152, 110));
        p.drawPath(yard);
        paintHouse(p, QPointF(-0.2, -0.18), 0.72, 0.36, 0, QColor(168, 66, 44));
        paintHouse(p, QPointF(0.34, 0.14), 0.62, 0.34, 90, QColor(120, 104, 90));
        paintHouse(p, QPointF(-0.28, 0.3), 0.3, 0.22, 0, QColor(150, 80, 50));
        QPainterPath lane(QPointF(0.0, 0.5));
        // The lane starts on the lower edge of the yard, at y 0.5, and leaves through side 3, the
        // bottom one in an unrotated tile.
        lane.lineTo(sidePoint(3, 1.05));
        paintRoads(p, {lane}, DirtRoad, 0.1);
    }
}

void paintMarsh(QPainter& p, QRandomGenerator& rng, int design)
{
    const int pools = design == 0 ? 5 : 8;
    const QList<QPointF> places = scatter(rng, pools, 0.75, 0.34);
    for (const QPointF& at : places) {
        const QPainterPath pool = blobPath(rng, at, uniform(rng, 0.12, design == 0 ? 0.2 : 0.26), 0.3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(84, 98, 60));
        // The wider muddy copy goes first and remains as a ring around the water.
        p.drawPath(scaledAbout(pool, at, 1.3));
        p.setBrush(QColor(82, 118, 132));
        p.setPen(QPen(QColor(60, 86, 90), 0.025));
        p.drawPath(pool);
    }
    p.setPen(QPen(QColor(56, 74, 34), 0.028, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 22; ++i) {
        const QPointF at = randomInDisk(rng, 0.95);
        // Three blades of a reed: the middle one rises 0.11, the outer two lean outwards and reach
        // 0.09.
        for (int k = -1; k <= 1; ++k)
            p.drawLine(at + QPointF(0.03 * k, 0), at + QPointF(0.045 * k, -0.11 + 0.02 * std::abs(k)));
    }
}

void paintHills(QPainter& p, QRandomGenerator& rng, int design)
{
    const QColor bands[] = {QColor(152, 150, 84), QColor(170, 156, 92), QColor(186, 160, 104),
                            QColor(200, 172, 122)};
    const QPen contour(QColor(116, 86, 44), 0.03);
    auto hill = [&](QPointF centre, double radius, int levels) {
        const QPainterPath outline = blobPath(rng, centre, radius, 0.16, 8);
        const QPointF peak = centre + QPointF(-radius * 0.15, -radius * 0.12);
        for (int level = 0; level < levels; ++level) {
            // Each band is a smaller copy of the same outline: factors 1, 0.74, 0.48 and 0.22.
            // Four levels are the limit, as a fifth would get a negative factor and turn the
            // outline over.
            const double f = 1.0 - 0.26 * level;
            QTransform t;
            // The smaller the band, the nearer its middle moves to the peak, which lies to the
            // upper left. That crowds the contours on one side and makes the slope there look
            // steeper. At level 0 the outline stays in place.
            t.translate(peak.x() + (centre.x() - peak.x()) * f, peak.y() + (centre.y() - peak.y()) * f);
            t.scale(f, f);
            t.translate(-centre.x(), -centre.y());
            p.setBrush(bands[std::min(level, 3)]);
            p.setPen(contour);
            p.drawPath(t.map(outline));
        }
    };
    if (design == 0) {
        hill(QPointF(0.05, 0.05), 0.78, 4);
    } else {
        hill(QPointF(-0.32, -0.25), 0.5, 3);
        hill(QPointF(0.35, 0.32), 0.42, 3);
    }
}

void paintSolid(QPainter& p, QRandomGenerator& rng, int type, int design)
{
    const QColor ground = solidGround(type, design);
    // The dense wood gets 6 tufts instead of 22, as its trees hide most of the ground. The number
    // also shifts the random draws that place the trees.
    paintGrass(p, rng, ground, type == 3 && design == 0 ? 6 : 22);
    switch (type) {
    case 0:
        if (design == 1) {
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 14; ++i) {
                p.setBrush(i % 2 ? QColor(226, 206, 86) : QColor(200, 196, 180));
                p.drawPolygon(disc(randomInDisk(rng, 0.9), 0.028, 0.028));
            }
        }
        break;
    case 1: paintSlope(p, design); break;
    case 2:
        paintRiver(p,
                   design == 0 ? sideToSide(0, 3, 0.35, QPointF(0.55, 0.0), QPointF(-0.25, 0.0)) : sideToSide(0, 2, 0.3),
                   0.24);
        break;
    case 3: paintWood(p, rng, design); break;
    case 4:
        if (design == 0)
            paintRoads(p, {sideToSide(0, 2, 0.22)}, DirtRoad);
        else
            paintRoads(p, {sideToSide(0, 1, 0.12)}, PavedRoad);
        break;
    case 5: {
        const QPointF junction(0.1, 0.12);
        if (design == 0)
            paintRoads(p, {sideToPoint(0, junction), sideToPoint(2, junction), sideToPoint(4, junction)}, DirtRoad);
        else
            paintRoads(p, {sideToSide(5, 2, 0.3), sideToPoint(0, QPointF(0, 0))}, PavedRoad);
        break;
    }
    case 6: {
        const bool stone = design == 1;
        paintRoads(p, {sideToSide(0, 3, 0.3)}, stone ? PavedRoad : DirtRoad);
        // The river is painted over the road and cuts it in two; the deck drawn next carries the
        // road across. The order road, river, shadow, deck is what makes this a bridge.
        paintRiver(p, stone ? sideToSide(4, 1, 0.4, QPointF(0.0, 0.22)) : sideToSide(5, 2, 0.4, QPointF(0.22, 0.0)),
                   0.26);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(10, 20, 40, 110));
        p.drawRect(QRectF(-0.14, -0.28, 0.34, 0.62));
        if (stone) {
            p.setBrush(QColor(168, 162, 150));
            p.setPen(QPen(QColor(92, 88, 80), 0.03));
            p.drawRect(QRectF(-0.17, -0.34, 0.34, 0.68));
            p.setPen(QPen(QColor(118, 112, 104), 0.05, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(-0.14, -0.34), QPointF(-0.14, 0.34));
            p.drawLine(QPointF(0.14, -0.34), QPointF(0.14, 0.34));
        } else {
            p.setBrush(QColor(150, 104, 58));
            p.setPen(QPen(QColor(92, 60, 30), 0.03));
            p.drawRect(QRectF(-0.15, -0.34, 0.3, 0.68));
            p.setPen(QPen(QColor(112, 76, 40), 0.015));
            for (int i = 1; i < 11; ++i)
                p.drawLine(QPointF(-0.15, -0.34 + 0.062 * i), QPointF(0.15, -0.34 + 0.062 * i));
            p.setPen(QPen(QColor(84, 54, 26), 0.04, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(-0.15, -0.36), QPointF(-0.15, 0.36));
            p.drawLine(QPointF(0.15, -0.36), QPointF(0.15, 0.36));
        }
        break;
    }
    case 7: paintBuilding(p, rng, design); break;
    case 8: paintMarsh(p, rng, design); break;
    case 9: paintHills(p, rng, design); break;
    default: break;
    }
}

QImage solidTile(int type, int design, int rotation, int salt)
{
    // The salt gives a picture outside the archive its own scatter: the archive uses 0, type icons
    // 5 and logos 7. Colours and design stay the same.
    const QImage layer = paintLayer(rotation, seedFor(0, type, design, salt), [&](QPainter& p, QRandomGenerator& rng) {
        paintSolid(p, rng, type, design);
    });
    return composeSolid(layer, solidGround(type, design));
}

// ---- archive B: overlays ----

bool overlayRotates(int type, int design)
{
    // The numbered discs and the coloured markers must not turn. Their six variants differ in
    // number or colour instead.
    return !(type == 9 || (type == 8 && design == 1));
}

void paintOverlay(QPainter& p, QRandomGenerator& rng, int type, int design, int variant)
{
    // No ground is painted here: what stays transparent in the layer becomes white in
    // composeOverlay. The variant matters just for the coloured marker and the number disc; for
    // the others the rotation makes the difference.
    switch (type) {
    case 0:
        paintRoads(p, {design == 0 ? sideToSide(0, 3, 0.3, QPointF(0.3, 0.0), QPointF(0.3, 0.0)) : sideToSide(0, 2, 0.22)},
                   DirtRoad, 0.2);
        break;
    case 1: {
        const QPainterPath stream =
            design == 0 ? sideToSide(0, 3, 0.3, QPointF(0.45, 0.0), QPointF(-0.1, 0.0))
                        : sideToSide(0, 2, 0.3, QPointF(0.1, 0.1), QPointF(-0.1, -0.1));
        strokePath(p, stream, QColor(40, 70, 120), 0.15);
        strokePath(p, stream, QColor(62, 122, 196), 0.09);
        break;
    }
    case 2:
        if (design == 0) {
            paintTree(p, rng, QPointF(-0.28, -0.2), 0.24, QColor(58, 112, 38));
            paintTree(p, rng, QPointF(0.3, -0.1), 0.2, QColor(70, 120, 42));
            paintTree(p, rng, QPointF(-0.02, 0.32), 0.22, QColor(52, 104, 34));
        } else {
            paintTree(p, rng, QPointF(0.05, -0.05), 0.36, QColor(62, 116, 40));
            paintTree(p, rng, QPointF(-0.5, 0.35), 0.12, QColor(80, 128, 46));
            paintTree(p, rng, QPointF(0.52, 0.38), 0.1, QColor(80, 128, 46));
        }
        break;
    case 3:
        if (design == 0) {
            paintHouse(p, QPointF(0.1, -0.08), 0.62, 0.4, 0, QColor(176, 72, 48));
        } else {
            paintHouse(p, QPointF(-0.22, -0.2), 0.5, 0.32, 0, QColor(168, 66, 44));
            paintHouse(p, QPointF(0.3, 0.24), 0.46, 0.3, 90, QColor(128, 108, 92));
        }
        break;
    case 4:
        if (design == 0) {
            QPainterPath line(QPointF(-0.74, -0.36));
            line.quadTo(QPointF(0.0, -0.28), QPointF(0.74, -0.4));
            paintHedge(p, rng, line);
        } else {
            // Ends at 0.8, short of the side at about 0.87, so the hedge stops inside its own
            // tile.
            QPainterPath line(sidePoint(0, 0.8));
            line.quadTo(QPointF(0.05, 0.05), sidePoint(2, 0.8));
            paintHedge(p, rng, line);
        }
        break;
    case 5:
        if (design == 0) {
            QPainterPath line(QPointF(-0.72, 0.36));
            line.lineTo(QPointF(0.72, 0.36));
            paintWall(p, line);
        } else {
            QPainterPath line(sidePoint(0, 0.78));
            line.lineTo(QPointF(0, 0));
            line.lineTo(sidePoint(2, 0.78));
            paintWall(p, line);
        }
        break;
    case 6:
        if (design == 0) {
            const QList<QPointF> places = scatter(rng, 5, 0.55, 0.26);
            for (const QPointF& at : places)
                paintRock(p, rng, at, uniform(rng, 0.1, 0.16));
        } else {
            paintRock(p, rng, QPointF(-0.05, -0.05), 0.34);
            for (int i = 0; i < 4; ++i)
                paintRock(p, rng, sidePoint(i + 1, 0.55) + randomInDisk(rng, 0.06), 0.07);
        }
        break;
    case 7:
        if (design == 0) {
            paintCrater(p, rng, QPointF(0.02, 0.0), 0.3);
        } else {
            paintCrater(p, rng, QPointF(-0.3, -0.2), 0.16);
            paintCrater(p, rng, QPointF(0.32, -0.12), 0.13);
            paintCrater(p, rng, QPointF(-0.02, 0.38), 0.15);
        }
        break;
    case 8:
        if (design == 0) {
            const QPolygonF arrow({QPointF(-0.08, 0.5), QPointF(0.08, 0.5), QPointF(0.08, -0.14), QPointF(0.22, -0.14),
                                   QPointF(0.0, -0.6), QPointF(-0.22, -0.14), QPointF(-0.08, -0.14)});
            p.setBrush(QColor(214, 34, 30));
            p.setPen(QPen(QColor(90, 10, 10), 0.035, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolygon(arrow);
        } else {
            const QColor colours[] = {QColor(222, 40, 36),  QColor(40, 172, 60),  QColor(42, 82, 212),
                                      QColor(204, 52, 204), QColor(236, 208, 40), QColor(40, 190, 210)};
            const QColor c = colours[variant % 6];
            QRadialGradient light(QPointF(-0.1, -0.1), 0.4);
            light.setColorAt(0.0, c.lighter(135));
            light.setColorAt(1.0, c.darker(120));
            p.setBrush(light);
            p.setPen(QPen(c.darker(220), 0.04));
            p.drawEllipse(QPointF(0, 0), 0.28, 0.28);
        }
        break;
    case 9: {
        // Numbers run on across the designs: design 0 shows 1 to 6, design 1 shows 7 to 12.
        const QString number = QString::number(design * RotationCount + variant + 1);
        p.setBrush(QColor(250, 234, 148));
        p.setPen(QPen(QColor(122, 90, 22), 0.04));
        p.drawEllipse(QPointF(0, 0), 0.44, 0.44);
        const double unit = 0.075;
        // Centres the text on the disc: half its width to the left and 3 of the 6 grid steps up.
        // For 12 the left edge is at -0.36.
        const QPointF topLeft(-strokeTextWidth(number, unit) / 2.0, -3.0 * unit);
        drawStrokeText(p, number, topLeft, unit, QPen(QColor(150, 20, 20), 0.075, Qt::SolidLine, Qt::RoundCap,
                                                          Qt::RoundJoin));
        break;
    }
    default: break;
    }
}

QImage overlayTile(int type, int design, int variant)
{
    // Types that do not rotate still get the variant passed on to paintOverlay, which picks the
    // colour or number by it.
    const int rotation = overlayRotates(type, design) ? variant : 0;
    const QImage layer = paintLayer(rotation, seedFor(1, type, design, 0), [&](QPainter& p, QRandomGenerator& rng) {
        paintOverlay(p, rng, type, design, variant);
    });
    return composeOverlay(layer);
}

template <typename MakeTile>
Archive buildArchive(MakeTile makeTile)
{
    Archive archive;
    archive.images.reserve(TypeCount * PicturesPerType);
    for (int type = 0; type < TypeCount; ++type) {
        // Numbers count from 1, while the list counts from 0. Type 3 has 37 to 48; its design 1 in
        // variant 2 is number 36 + 6 + 2 + 1 = 45, at position 44. The nesting of the two loops
        // below is what makes this hold.
        archive.start[type] = int16_t(1 + PicturesPerType * type);
        archive.end[type] = int16_t(PicturesPerType + PicturesPerType * type);
        for (int design = 0; design < DesignCount; ++design)
            for (int variant = 0; variant < RotationCount; ++variant)
                archive.images.append(makeTile(type, design, variant));
    }
    return archive;
}

// A tile picture with the outside of its hex made transparent, for the logos.
QImage cutOut(const QImage& tile)
{
    // The logos scale their tiles smoothly, which would blend the white outside into the border;
    // with real transparency the corners of one tile also leave its neighbour untouched. The
    // border itself is kept.
    const HexShape& hex = hexShape();
    QImage out = tile.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < TileHeight; ++y)
        for (int x = 0; x < TileWidth; ++x)
            if (!hex.inside(x, y))
                out.setPixel(x, y, 0);
    return out;
}

QPainterPath regularHex(QPointF centre, double radius)
{
    QPainterPath path;
    for (int i = 0; i < 6; ++i) {
        // The first corner lies to the right of the centre, so the hex has flat sides at top and
        // bottom like the tiles.
        const double a = qDegreesToRadians(60.0 * i);
        const QPointF corner = centre + QPointF(radius * std::cos(a), radius * std::sin(a));
        if (i == 0)
            path.moveTo(corner);
        else
            path.lineTo(corner);
    }
    path.closeSubpath();
    return path;
}

void paintLogoTiles(QPainter& p, const QList<QPair<QImage, QRectF>>& tiles)
{
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto& [tile, place] : tiles)
        p.drawImage(place, cutOut(tile));
}

}  // namespace

QImage hexOutline()
{
    return hexShape().outline;
}

QImage designTypeIcon(int t)
{
    // Types 8 and 9 exist in the archive but have no icon; for them and for any number out of
    // range the image is null.
    if (t < 0 || t > 7)
        return {};
    return solidTile(t, 0, 0, 5);
}

QImage windowIcon()
{
    QImage icon(32, 32, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    {
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing);
        const double r = 8.6;
        // The second centre is 1.5 radii to the right and half a hex height down, the spacing at
        // which two regular hexes share a side.
        const QPointF centres[] = {QPointF(9.4, 11.6), QPointF(9.4 + 1.5 * r, 11.6 + HexHalfHeight * r)};
        const QColor fills[] = {QColor(64, 168, 52), QColor(40, 132, 40)};
        for (int i = 0; i < 2; ++i) {
            const QPainterPath hex = regularHex(centres[i], r);
            QLinearGradient light(centres[i] - QPointF(r, r), centres[i] + QPointF(r, r));
            light.setColorAt(0.0, fills[i].lighter(135));
            light.setColorAt(1.0, fills[i].darker(125));
            p.setBrush(light);
            p.setPen(QPen(QColor(18, 72, 20), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(hex);
        }
    }
    return icon.convertToFormat(QImage::Format_ARGB32);
}

QImage logoPicture()
{
    QImage logo(86, 89, QImage::Format_RGB32);
    logo.fill(QColor(244, 236, 212));
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = 34.0, h = w * TileHeight / TileWidth;
    // The right column starts 0.75 of a tile width further on, so both together are 1.75 times 34
    // or 59.5 wide, which leaves a margin of 13.25. The third tile hangs half a height lower and
    // fits between the other two.
    const double left = (86.0 - (w + 0.75 * w)) / 2.0, top = 6.0;
    paintLogoTiles(p, {{solidTile(0, 0, 0, 7), QRectF(left, top, w, h)},
                       {solidTile(3, 0, 0, 7), QRectF(left, top + h, w, h)},
                       {solidTile(2, 0, 1, 7), QRectF(left + 0.75 * w, top + h / 2.0, w, h)}});
    p.setPen(QPen(QColor(150, 100, 0), 1.0));
    p.setBrush(Qt::NoBrush);
    // The half-pixel offset puts the one-pixel pen exactly on the outermost pixels; on whole
    // coordinates smoothing would smear it over two.
    p.drawRect(QRectF(0.5, 0.5, 85, 88));
    const double unit = 2.2;
    drawStrokeText(p, QStringLiteral("PAVIMO"), QPointF((86.0 - strokeTextWidth(QStringLiteral("PAVIMO"), unit)) / 2.0, 72.0),
                   unit, QPen(QColor(196, 28, 28), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    return logo;
}

QImage smallLogo()
{
    QImage logo(49, 49, QImage::Format_RGB32);
    logo.fill(QColor(244, 236, 212));
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    paintLogoTiles(p, {{solidTile(5, 0, 0, 7), QRectF(5.5, 2, 38, 38.0 * TileHeight / TileWidth)}});
    const double unit = 1.1;
    drawStrokeText(p, QStringLiteral("PAVIMO"), QPointF((49.0 - strokeTextWidth(QStringLiteral("PAVIMO"), unit)) / 2.0, 39.5),
                   unit, QPen(QColor(196, 28, 28), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    return logo;
}

QImage inspectorIcon()
{
    const HexShape& hex = hexShape();
    QImage icon(TileWidth, TileHeight, QImage::Format_RGB32);
    for (int y = 0; y < TileHeight; ++y)
        for (int x = 0; x < TileWidth; ++x)
            icon.setPixel(x, y, !hex.inside(x, y) ? White : hex.onEdge(x, y) ? outlineColour() : qRgb(226, 232, 238));
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 70, 90), 2.6, Qt::SolidLine, Qt::RoundCap));
    // The handle is drawn before the lens, so the lens rim stays whole where they come close.
    p.drawLine(QPointF(28.5, 25.5), QPointF(35.5, 32.5));
    p.setPen(QPen(QColor(60, 70, 90), 1.6));
    p.setBrush(QColor(180, 210, 236));
    p.drawEllipse(QPointF(22.5, 18.5), 8.0, 8.0);
    p.setPen(QPen(QColor(250, 252, 254), 1.2, Qt::SolidLine, Qt::RoundCap));
    // Angles count in sixteenths of a degree, anticlockwise from the right: the glint runs from
    // 100 to 170 degrees, at the upper left of the lens.
    p.drawArc(QRectF(17.5, 13.5, 10, 10), 100 * 16, 70 * 16);
    return icon;
}

QImage startingBoard()
{
    QImage board(881, 501, QImage::Format_RGB32);
    board.fill(White);
    const QImage outline = hexOutline();
    for (int k = 1; k <= 17; ++k) {
        for (int m = 0; m < 10; ++m) {
            // 17 columns of 10 cells, each column 36 further right and every second one 20 higher.
            // With 40 between rows the bottom line of a cell falls on the top line of the next, so
            // shared sides are drawn once over the other.
            const int left = 120 + 36 * (k - 1);
            const int top = (k % 2 == 1 ? 59 : 39) + 40 * m;
            // White is skipped when copying; an opaque copy would wipe out the neighbours' slanted
            // sides with the white corners of the picture.
            ImageList::drawTransparent(board, outline, QPoint(left, top));
        }
    }
    const QRgb green = qRgb(0, 255, 0);
    // The green frame runs over columns 1 to 878 and rows 1 to 499, so column 0, row 0, the last
    // row and the last two columns stay white.
    for (int x = 1; x <= 878; ++x) {
        board.setPixel(x, 1, green);
        board.setPixel(x, 499, green);
    }
    for (int y = 1; y <= 499; ++y) {
        board.setPixel(1, y, green);
        board.setPixel(878, y, green);
    }
    return board;
}

Archive archiveA()
{
    return buildArchive([](int type, int design, int rotation) { return solidTile(type, design, rotation, 0); });
}

Archive archiveB()
{
    // overlayTile fits as it is, as its third argument is the variant and it works out the
    // rotation itself.
    return buildArchive(overlayTile);
}

}  // namespace tile_art
