#pragma once
// A design of one sheet whose definition GATE (reference "D?") has one
// drawing per part, for the tests that follow each part's own pen and
// picture: part A a rectangle with the default pen, part B a rectangle with
// the file's pen 5 and the file's picture 1.
#include <string>
#include <vector>

#include <wx/string.h>

#include "model/LineStyleRecord.h"
#include "model/Stream.h"

struct GateDesign {
    LineStyleRecord partBPen;
    wxString pictureType;  // as the file's IMAGE names it: "PNG", "METAFILE"
    std::vector<BYTE> picture;
    // The parts placed, in order, along a row: the first at (x, y), each next
    // one x further to the right.
    std::vector<int> placedParts = {0, 1};
    int x = 40;
    int y = 40;

    // The design file's text.
    std::string Xml() const;
};
