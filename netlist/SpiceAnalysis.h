#pragma once
// The analyses a SPICE deck can end with. Every analysis writer runs the same
// frame (CNetList::WriteAnalysis): the deck up to "** Commands", the deck
// check, the analysis dialog on the options record of the options sheet, and
// on OK the analysis's own lines. An analysis only says which output text it
// keeps and which lines it writes; its dialog comes from the editor.
#include "model/AnalysisParameters.h"

#include <wx/string.h>

#include <functional>
#include <vector>

// What the dialogs offer besides the stored values: every label alias of the
// design ("a b "), and "\r\n" with "i(v1) " for each voltage source.
struct CAnalysisLists {
    wxString labels;
    wxString currents;
};

// Shows the analysis's dialog on values; true (values changed) on OK.
using AnalysisDialog = std::function<bool(CAnalysisParameters& values, const CAnalysisLists& lists)>;

class CSpiceAnalysis {
public:
    using TextMember = wxString CAnalysisParameters::*;

    virtual ~CSpiceAnalysis() = default;
    // The output text the frame fills with the label list while it is "none".
    virtual TextMember OutputText() const = 0;
    // The analysis command and its post-processing lines.
    virtual wxString Lines(const CAnalysisParameters& values) const = 0;
};

const CSpiceAnalysis& TranAnalysis();
const CSpiceAnalysis& ACAnalysis();
const CSpiceAnalysis& OPAnalysis();

// The lines of an output text: split at carriage returns and line feeds,
// empty pieces skipped, blanks kept.
std::vector<wxString> SplitOutputLines(const wxString& text);
// The variables of one output line: split at blanks, empty pieces skipped.
std::vector<wxString> SplitOutputVariables(const wxString& line);
