// The analysis sequence of a deck run and the transient, AC and
// operating-point lines.
#include "netlist/SpiceAnalysis.h"

#include "netlist/SpiceDeckWriter.h"
#include "objects/TavrinDoc.h"
#include "platform/NumberText.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

#include <cmath>

namespace {

constexpr unsigned kNoSourcesMessage = 3200;  // a sweep needs an independent source

wxString E(double value) { return wxString::FromAscii(pelmar::FormatExponent(value).c_str()); }

class TranLines : public CSpiceAnalysis {
public:
    TextMember OutputText() const override { return &CAnalysisParameters::mEDIT5tr; }
    wxString Lines(const CAnalysisParameters& v) const override
    {
        wxString out = wxS(".tran ") + E(v.mTSTEP) + wxS(" ") + E(v.mTSTOP) + wxS(" ") + E(v.mTSTART) + wxS(" ");
        if (v.mRadioTMAX == 1)
            out << E(v.mTMAX) << wxS(" ");
        if (v.mRadioIC == 1)
            out << wxS("uic");
        out << wxS("\n*#run\n");
        for (const wxString& line : SplitOutputLines(v.mEDIT5tr))
            out << wxS("*#plot ") << line << (v.mCHECK_SHIFT ? wxS(" shift") : wxS("")) << wxS("\n");
        return out;
    }
};

class ACLines : public CSpiceAnalysis {
public:
    TextMember OutputText() const override { return &CAnalysisParameters::mEDIT5; }
    wxString Lines(const CAnalysisParameters& v) const override
    {
        const double start = v.mF1 * std::pow(10.0, 3 * v.mCombo2);
        const double stop = v.mF2 * std::pow(10.0, 3 * v.mCombo3);
        static const char* const kSweeps[] = {"dec", "lin", "oct"};
        wxString out;
        if (v.mCombo4 >= 0 && v.mCombo4 <= 2)
            out << wxS(".ac ") << kSweeps[v.mCombo4] << wxString::Format(wxS(" %d "), v.mNF) << E(start) << wxS(" ")
                << E(stop) << wxS(" ");
        out << wxS("\n*#run\n");
        for (const wxString& line : SplitOutputLines(v.mEDIT5)) {
            const std::vector<wxString> names = SplitOutputVariables(line);
            wxString phase = wxS("*#plot "), magnitude = wxS("*#plot "), plain;
            for (const wxString& name : names) {
                phase << wxS("ph(") << name << wxS(") ");
                magnitude << (v.mCombo1 == 2 ? wxS("db(mag(") + name + wxS(")) ") : wxS("mag(") + name + wxS(") "));
                plain << name << wxS(" ");
            }
            if (v.mCombo1 == 1)
                magnitude << (v.mCombo4 == 1 ? wxS("ylog ") : wxS("loglog "));
            out << phase << wxS("\n") << magnitude << wxS("\n");
            if (v.mCHECK1ac == 1)
                out << wxS("*#plot ") << plain << wxS("polar\n");
            if (v.mCHECK2ac_Smith == 1)
                out << wxS("*#plot ") << plain << wxS("smith\n");
            if (v.mCHECK3ac_Phase == 1 && !names.empty())
                out << wxS("*#let phase=unwrap(ph(") << names.back() << wxS("))\n*#plot phase\n");
        }
        return out;
    }
};

class OPLines : public CSpiceAnalysis {
public:
    TextMember OutputText() const override { return &CAnalysisParameters::mEDITop1; }
    wxString Lines(const CAnalysisParameters& v) const override
    {
        wxString out = wxS(".op\n*#run\n");
        for (const wxString& line : SplitOutputLines(v.mEDITop1))
            out << wxS("*#print ") << line << wxS("\n");
        return out;
    }
};

std::vector<wxString> Split(const wxString& text, const wxString& separators)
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

}  // namespace

const CSpiceAnalysis& TranAnalysis()
{
    static const TranLines analysis;
    return analysis;
}

const CSpiceAnalysis& ACAnalysis()
{
    static const ACLines analysis;
    return analysis;
}

const CSpiceAnalysis& OPAnalysis()
{
    static const OPLines analysis;
    return analysis;
}

std::vector<wxString> SplitOutputLines(const wxString& text) { return Split(text, wxS("\r\n")); }

std::vector<wxString> SplitOutputVariables(const wxString& line) { return Split(line, wxS(" ")); }

CAnalysisLists CSpiceDeckWriter::GetAnalysisLists() const
{
    CAnalysisLists lists;
    for (const wxString& alias : m_nets.GetLabelAliases())
        lists.labels << alias << wxS(" ");
    if (!m_spice.voltageSources.empty()) {
        lists.currents = wxS("\r\n");
        for (const wxString& source : m_spice.voltageSources)
            lists.currents << wxS("i(") << source << wxS(") ");
    }
    lists.sources = m_spice.sources;
    return lists;
}

CAnalysisParameters& CSpiceDeckWriter::StoredParameters()
{
    if (m_optionsSheet)
        return m_optionsSheet->GetOptions();
    if (!m_standaloneReady) {
        m_standalone.SetParameterDefaults();
        m_standaloneReady = true;
    }
    return m_standalone;
}

CAnalysisParameters CSpiceDeckWriter::ValuesForDialog(const CSpiceAnalysis& analysis)
{
    CAnalysisParameters& stored = StoredParameters();
    wxString& output = stored.*analysis.OutputText();
    if (output == wxS("none"))
        output = GetAnalysisLists().labels;
    return stored;
}

bool CSpiceDeckWriter::CanRun(const CSpiceAnalysis& analysis)
{
    if (analysis.NeedsSources() && m_spice.sources.empty()) {
        AddFinding(pelmar::LoadResourceString(kNoSourcesMessage), MB_ICONINFORMATION);
        FinishSpiceDeck(false);
        return false;
    }
    return true;
}

void CSpiceDeckWriter::WriteAnalysisLines(const CSpiceAnalysis& analysis, const CAnalysisParameters& accepted)
{
    StoredParameters() = accepted;
    WriteDeckText(analysis.Lines(accepted, GetAnalysisLists()));
    FinishSpiceDeck(false);
}

int CSpiceDeckWriter::WriteAnalysis(CTavrinMultiDoc& design, const wxString& deckPath, const CSpiceAnalysis& analysis,
                                    const AnalysisDialog& dialog)
{
    if (!WriteSpiceDeck(design, deckPath))
        return -1;
    if (CheckDeck() != 0 || !CanRun(analysis))
        return -1;
    CAnalysisParameters values = ValuesForDialog(analysis);
    if (!dialog || !dialog(values, GetAnalysisLists())) {
        FinishSpiceDeck(false);
        return -1;
    }
    WriteAnalysisLines(analysis, values);
    return 0;
}

std::vector<CDeckFinding> CSpiceDeckWriter::TakeFindings()
{
    std::vector<CDeckFinding> findings = std::move(m_findings);
    m_findings.clear();
    return findings;
}
