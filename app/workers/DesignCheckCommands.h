#pragma once
// The find and check commands of a design window, over its design: the rules
// check, the numbering of symbols and elements, the re-annotation and the
// text search. Each works on the whole design and leaves its result on the
// sheets (markers, numbers) and in the findings window; the window shows the
// sheets anew afterwards.
struct CAnnotateSettings;
class CFindingsDisplay;
class CTavrinMultiDoc;
class wxString;
class wxWindow;

class CDesignCheckCommands {
public:
    // The findings window goes over owner (the design's window); the
    // findings are the run's.
    CDesignCheckCommands(CTavrinMultiDoc& design, wxWindow* owner, CFindingsDisplay& findings)
        : m_design(design), m_owner(owner), m_findings(findings)
    {
    }

    // The rules check with the stored rules; with showAlways the findings
    // list opens even when nothing was found. Answers the markers placed.
    int RunERC(bool showAlways);
    // The rules check dialog, then the check with the rules chosen.
    void CheckWithOptions();
    // Automatic numbering of the unnumbered symbols, without undo; a symbol
    // without a definition is told of.
    void NumberSymbols();
    // The re-annotation dialog, starting from the settings kept for the
    // program run and leaving the chosen ones in them.
    void Reannotate(CAnnotateSettings& settings);
    // Numbering of the elements' parts.
    void NumberElements();
    // Looks for the text in the whole design and lists the hits in the
    // findings window (replacing the list of an earlier check or find), or
    // says none was found; answers the hits.
    int Find(const wxString& text);
    // The find dialog, then the search; false when it was cancelled.
    bool AskAndFind();

private:
    CTavrinMultiDoc& m_design;
    wxWindow* m_owner;
    CFindingsDisplay& m_findings;
};
