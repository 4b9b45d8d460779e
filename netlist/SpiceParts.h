#pragma once
#include "netlist/NetListPart.h"

#include <wx/string.h>

#include <cstddef>
#include <vector>

// The parts of the built nets a deck is written from: one record per
// package (holding the pins of all its parts) in the order of their
// designators, and the pins of all of them in two arrays the records' lists
// point into. Nothing in it is copied from the net list: it is read while
// the net list it was collected from lives.
class CSpiceParts {
public:
    CSpiceParts() = default;
    CSpiceParts(const CSpiceParts&) = delete;
    CSpiceParts& operator=(const CSpiceParts&) = delete;
    CSpiceParts(CSpiceParts&&) = default;  // the arrays keep their places
    CSpiceParts& operator=(CSpiceParts&&) = default;

    // The record of a designator, null when there is none.
    const CNetListPart* Find(const wxString& designator) const;

    std::vector<CNetListPart> parts;  // by designator, compared character by character
    // By part: where its symbol is in the net list's placed symbols; out of
    // range when it is not there.
    std::vector<std::size_t> places;
    std::vector<CNetListPart::PinNet> pinNets;
    std::vector<CNetListPart::PinName> pinNames;
};
