#pragma once

// The scale of a drawing, chosen from the standard series (1:1, 1:2, 1:2,5,
// 1:4, 1:5, 1:10 … and 2:1, 2,5:1, 4:1, 5:1, 10:1 …) as the largest that fits
// the object into the room on paper.

#include <string>

namespace ui::sheet {

struct DrawingScale {
    double paper = 1.0; // one of the two is 1
    double real = 1.0;

    // Millimetres on paper per millimetre of the object.
    double factor() const { return paper / real; }

    friend bool operator==(const DrawingScale&, const DrawingScale&) = default;
};

// An object of realWidth × realHeight mm into room of roomWidth × roomHeight
// mm. A size of zero (or one that is no number) does not constrain; an
// object of no size is drawn 1:1.
DrawingScale FittingScale(double realWidth, double realHeight, double roomWidth, double roomHeight);

// "М 1:2", "М 1:1", "М 2,5:1", with the decimal comma.
std::string ScaleNote(DrawingScale scale);

} // namespace ui::sheet
