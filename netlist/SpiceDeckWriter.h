#pragma once
// One run of a SPICE deck: it builds the design's nets (a CNetList it owns),
// writes the deck up to "** Commands" with its check report beside it, reads
// the deck back to check it, and ends it with an analysis's lines or with
// ".end" alone. An analysis run (SpiceAnalysisRun.h) drives the steps: body,
// check, dialog, analysis lines. Nothing here shows anything: what the user
// should be told (a deck that cannot be written, a failed check, size advice)
// is collected as findings, in order, for the caller to show.
#include "netlist/NetList.h"
#include "netlist/NetListPart.h"
#include "netlist/SpiceAdvice.h"
#include "netlist/SpiceAnalysis.h"
#include "netlist/SpiceDeckState.h"
#include "netlist/SpiceParts.h"

#include <wx/string.h>

#include <vector>

class CTavrinDoc;
class CTavrinMultiDoc;

// One thing to tell the user: its text and the message-box style to show it
// with (MB_OK, MB_ICONINFORMATION ...).
struct CDeckFinding {
    wxString text;
    long style = 0;
};

class CSpiceDeckWriter {
public:

    // The options sheet's record gives the simulator options and the analysis
    // parameters (not owned); without one the defaults are used.
    explicit CSpiceDeckWriter(CTavrinDoc* optionsSheet = nullptr) : m_optionsSheet(optionsSheet) {}
    CSpiceDeckWriter(const CSpiceDeckWriter&) = delete;
    CSpiceDeckWriter& operator=(const CSpiceDeckWriter&) = delete;

    void SetOptionsSheet(CTavrinDoc* sheet) { m_optionsSheet = sheet; }
    CTavrinDoc* GetOptionsSheet() const { return m_optionsSheet; }
    // The nets the body was written from.
    CNetList& Nets() { return m_nets; }
    const CNetList& Nets() const { return m_nets; }

    // ---- the body (SpiceDeckWriter.cpp; its parts SpiceDeckWriterParts.cpp) ----------
    // Opens the deck (over any old one) and its check report, builds the
    // design's nets and writes the deck up to "** Commands". False, with a
    // finding, when the deck cannot be created.
    bool WriteSpiceDeck(CTavrinMultiDoc& design, const wxString& deckPath);
    // The parts of the built nets.
    void CollectSpiceParts(CSpiceParts& parts) const;
    // Appends text to the open deck.
    void WriteDeckText(const wxString& text) { m_spice.deck.Write(text); }
    // Ends the deck with ".end", closes it and the report; the deck is to be
    // shown when show is set (the report as CloseCheckReport says). A deck
    // that does not reach its file whole is a finding naming it, and is
    // neither shown nor run.
    void FinishSpiceDeck(bool show);
    bool IsDeckOpen() const { return m_spice.deck.IsOpen(); }
    // Whether the finished deck is in its file, whole.
    bool IsDeckWritten() const { return !m_spice.deckFailed && !m_spice.deck.IsOpen(); }
    const wxString& GetDeckPath() const { return m_spice.deckPath; }

    // ---- the deck check (SpiceDeckWriterCheck.cpp) -----------------------------------
    // The simulator, in whose folder model files are looked for; by default
    // the one beside the program.
    void SetSimulator(const CSimulatorPlace& simulator) { m_spice.simulator = simulator; }
    CSimulatorPlace GetSimulator() const;
    // Reads the deck back: line lengths, included model files, source names,
    // size advice. 0: go on; -1: the deck has been finished after a finding.
    int CheckDeck();
    // Lower-case names of the deck's independent sources / voltage sources.
    const std::vector<wxString>& GetSourceNames() const { return m_spice.sources; }
    const std::vector<wxString>& GetVoltageSourceNames() const { return m_spice.voltageSources; }
    // The record of the size advices given, kept by the caller across decks
    // (not owned); by default the writer's own.
    void SetAdvice(CSpiceAdvice& advice) { m_advice = &advice; }

    // ---- the check report (SpiceDeckWriterReport.cpp) --------------------------------
    // The report of a deck: the deck's file name with its extension replaced
    // by ".tst" (".tst" added to a name without one), beside the deck.
    static wxString CheckReportPath(const wxString& deckPath);
    // Opens the report of the deck and writes its head; when it cannot be
    // created that is a finding, and its lines are dropped.
    void OpenCheckReport(const wxString& deckPath);
    // One error: the text (never a format) cut at 1023 characters.
    void AddReportLine(const wxString& line);
    // Writes the error count and closes the report; it is to be shown when
    // show is set or it counted errors.
    void CloseCheckReport(bool show);
    int GetReportErrorCount() const { return m_spice.reportErrors; }
    const wxString& GetReportPath() const { return m_spice.reportPath; }

    // ---- templates (SpiceDeckWriterTemplate.cpp) ---------------------------------------
    // The template with its pin, net, attribute and query constructs
    // replaced; faults leave a note in the text and a report line.
    wxString ExpandSpiceTemplate(int instance, int sheet, const CNetListPart& part, const wxString& text);
    // The same appended to out.
    void AppendSpiceTemplate(int instance, int sheet, const CNetListPart& part, const wxString& text, wxString& out);
    // Whether the query "operation(operand)" holds; notes go to out.
    bool EvaluateQuery(int instance, int sheet, const CNetListPart& part, wxString& out, const wxString& query);
    // Query branches are expanded again inside each other at most this deep.
    static constexpr int kMaxQueryNesting = 32;

    // ---- the analysis (SpiceDeckWriterAnalysis.cpp) ----------------------------------
    // After a passed check: the lists the analysis's dialog offers.
    CAnalysisLists GetAnalysisLists() const;
    // The deck's node names of the labelled nets, each once, ground left out.
    std::vector<wxString> LabelledNodeNames() const;
    // The options record the analysis keeps its parameters in (the options
    // sheet's, else one with the defaults that lives as long as the writer).
    CAnalysisParameters& StoredParameters();
    // The values the dialog starts from: the stored ones, an output text of
    // "none" replaced (in the record too) by the label list.
    CAnalysisParameters ValuesForDialog(const CSpiceAnalysis& analysis);
    // False, with a finding, when the deck lacks what the analysis needs.
    bool CanRun(const CSpiceAnalysis& analysis);
    // OK: stores the accepted values (the design's modified state untouched),
    // writes the analysis's lines and finishes the deck; what the analysis
    // warns of is a finding.
    void WriteAnalysisLines(const CSpiceAnalysis& analysis, const CAnalysisParameters& accepted);

    // ---- what the run leaves for the caller -------------------------------------------
    // The findings so far, in the order met.
    const std::vector<CDeckFinding>& GetFindings() const { return m_findings; }
    // The files the run wants opened in the text viewer, in order.
    const std::vector<wxString>& GetFilesToShow() const { return m_spice.filesToShow; }

private:
    void AddFinding(const wxString& text, long style) { m_findings.push_back({text, style}); }
    // The model file's checks; false after a final finding.
    bool CheckModelFile(const wxString& path);
    // Appends the expansion of text, a query's branch depth levels down.
    void ExpandTemplateAt(int instance, int sheet, const CNetListPart& part, TextView text, wxString& out, int depth);
    // From just after "?(" of text: reads the query and its branches, appends
    // the chosen branch's expansion and gives where the text goes on.
    std::size_t ExpandQueryAt(int instance, int sheet, const CNetListPart& part, TextView text, std::size_t at,
                              wxString& out, int depth);
    bool EvaluateQueryText(int instance, int sheet, const CNetListPart& part, wxString& out, TextView query);
    // "<Ref>: <Name> on sheet <sheet> " in front of a report line about a part.
    static wxString ReportPartHead(const CNetListPart& part, int sheet);

    CTavrinDoc* m_optionsSheet = nullptr;
    CSpiceAdvice m_ownAdvice;
    CSpiceAdvice* m_advice = &m_ownAdvice;
    CNetList m_nets;
    CSpiceDeckState m_spice;
    CAnalysisParameters m_standalone;  // the record without an options sheet
    bool m_standaloneReady = false;
    std::vector<CDeckFinding> m_findings;
    // While set, report lines are kept here instead of written (the deck
    // writes them later, in the order of the parts).
    wxString* m_heldReport = nullptr;
};
