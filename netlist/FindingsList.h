#pragma once
// The findings list as the program keeps it: the lines of the last rules
// check (or of the find command) for one design, each line standing for the
// error markers whose finding number is its index. The editor's findings
// window shows these lines; choosing a line shows its marker, closing the list
// removes every marker of the design. The editor keeps one for its run.
#include <wx/string.h>

#include <vector>

class CTavrinMultiDoc;

class CFindingsList {
public:
    // Binds the list to the design and empties it (the markers of the design
    // it showed before go). recheckable: the lines come from the rules check
    // (which can be run again), not from a find.
    void Open(CTavrinMultiDoc* design, bool recheckable);
    // Appends a line while the list is open.
    void AddLine(const wxString& line);
    // Appends the lines, taken over (a large check has a line per net).
    void AddLines(std::vector<wxString>&& lines);
    bool IsOpen() const { return m_open; }
    bool IsRecheckable() const { return m_recheckable; }
    // Whether the lines come from the rules check (the last Open), whatever
    // the list was opened for first.
    bool HoldsCheckLines() const { return m_checkLines; }
    CTavrinMultiDoc* GetDesign() const { return m_design; }
    const std::vector<wxString>& GetLines() const { return m_lines; }

    // Shows the markers of the line: the edit tool on the current sheet,
    // then for every sheet holding a marker of that finding: that sheet made
    // current and shown at the marker, the marker selected and repainted.
    // Returns the number of markers found (0: they were deleted meanwhile).
    int ShowFinding(int line);
    // Removes the error markers of every sheet of the design (the list stays).
    void RemoveMarkers();
    // Removes the markers and closes; nothing when closed.
    void Close();
    // The design is going away: closes without touching it.
    void Forget(const CTavrinMultiDoc* design);

private:
    bool m_open = false;
    bool m_recheckable = false;
    bool m_checkLines = false;
    CTavrinMultiDoc* m_design = nullptr;
    std::vector<wxString> m_lines;
};
