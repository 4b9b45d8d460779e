#pragma once
// A text cut at any of a set of separator characters into its non-empty pieces
// (runs of separators, and separators at either end, give no empty piece).
#include <wx/string.h>

#include <vector>

namespace pelmar {

inline std::vector<wxString> SplitIntoPieces(const wxString& text, const wxString& separators)
{
    std::vector<wxString> pieces;
    wxString piece;
    for (const wxUniChar c : text) {
        if (separators.Find(c) != wxNOT_FOUND) {
            if (!piece.empty())
                pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty())
        pieces.push_back(piece);
    return pieces;
}

}  // namespace pelmar
