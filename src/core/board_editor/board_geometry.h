#pragma once

#include "board_editor/module1.h"

#include <QString>
#include <cstdint>
#include <optional>

// The board's hit test, the cell shapes and the text preview's place, apart from the widgets.
namespace board_geometry {

// Offsets from a cell centre (twips) of the zoom box's source area and of the hover preview.
constexpr int16_t ZoomDX = 580;
constexpr int16_t ZoomDY = 480;
constexpr int16_t ZoomWidth = 1200;
constexpr int16_t ZoomHeight = 1000;
constexpr int16_t HoverDX = 380;
constexpr int16_t HoverDY = 340;

// The centre of cell n on the board: its centre-file values plus the board offset, 16-bit checked
// (throws vb::Overflow).
struct Centre {
    int16_t x = 0;
    int16_t y = 0;
};
Centre cellCentre(const Module1& m, int n);

// The centre of cell n when it and every bound the board derives from it (hit square, zoom area,
// hover preview) fit 16 bits; none for a cell whose centre lies off the board. Such a cell is left
// out of the hit test and the drawing aids, and every other cell keeps working.
std::optional<Centre> usableCentre(const Module1& m, int n);

struct CellHit {
    int16_t cell = 0;     // the highest-numbered cell whose hit square holds the point; 0 none
    int16_t centreX = 0;  // its centre
    int16_t centreY = 0;
};

// Tests the point against the hit squares (centre +-220, edges included) of cells 1..170 in order,
// leaving out the cells whose centre lies off the board.
CellHit hitTest(const Module1& m, double x, double y);

// "1/2 Basso", "1/2 Alto" or "INTER0".
QString cellShape(int cell);

struct Place {
    int16_t left = 0;
    int16_t top = 0;
};

// Where the text preview goes for the mouse point (x, y): beside the pointer, kept inside the
// board's width and height. A point whose place leaves the 16-bit range is held at its edge.
Place textPreviewPlace(double x, double y);

}  // namespace board_geometry
