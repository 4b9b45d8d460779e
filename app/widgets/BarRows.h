#pragma once
// The toolbars docked along the top of the main window wrap onto a further
// row where the window is too narrow for them, and go back to the row they
// left once it is wide enough again, so that no button lies beyond the
// window's edge. A row the user began (a bar dragged onto a row of its own)
// stays as it was made.
#include <wx/string.h>

#include <set>

class wxAuiManager;

class CBarRows {
public:
    // Puts the shown top bars into rows that fit `width` pixels; true when a
    // bar changed its row, and the manager's layout is to be updated. The
    // panes' rectangles must be those of a layout already made.
    bool Fit(wxAuiManager& aui, int width);
    // The bars as the user arranged them, every wrap taken back: what the
    // profile keeps, so that a wider window opens with them in one row.
    void Unwrap(wxAuiManager& aui) { Fit(aui, kUnlimited); }
    // Puts a bar just shown at the end of its row, behind the bars already there.
    static void PlaceAtRowEnd(wxAuiManager& aui, const wxString& paneName);

private:
    static constexpr int kUnlimited = 1 << 30;
    std::set<wxString> m_wrapped;  // bars that begin a row only for want of width
};
