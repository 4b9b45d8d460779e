// The analysis steps of a deck run: the lists the analysis's dialog offers,
// the values it starts from and where they are kept, whether the deck can
// take the analysis, and its lines.
#include "netlist/SpiceDeckWriter.h"

#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

#include <map>
#include <set>

namespace {
constexpr unsigned kNoSourcesMessage = 3200;  // a sweep needs an independent source
}  // namespace

std::vector<wxString> CSpiceDeckWriter::LabelledNodeNames() const
{
    // A label's alias is not always the node the deck writes: a label in a
    // sub-design joined to a top net is written under the top net's name, and
    // a label on the ground net is written as 0. The simulator knows only the
    // written nodes, so each labelled net is named as the deck names it, once,
    // in the order its first label was met; ground has no vector of its own
    // (the simulator also takes a node called gnd for ground).
    std::map<wxString, int> labelNets;
    for (const auto& [net, nodes] : m_nets.GetNets())
        for (const CNetNode& node : nodes)
            if (node.object && node.object->GetKind() == KIND_LABEL)
                labelNets.emplace(node.GetAlias(), net);
    std::vector<wxString> names;
    std::set<wxString> listed;
    for (const wxString& alias : m_nets.GetLabelAliases()) {
        const auto found = labelNets.find(alias);
        wxString written = found == labelNets.end() ? wxString() : m_nets.GetNetName(found->second);
        if (written.empty())
            written = alias;
        if (written == wxS("0") || written.IsSameAs(wxS("gnd"), false))
            continue;
        if (listed.insert(written).second)
            names.push_back(written);
    }
    return names;
}

CAnalysisLists CSpiceDeckWriter::GetAnalysisLists() const
{
    CAnalysisLists lists;
    for (const wxString& node : LabelledNodeNames())
        lists.labels << node << wxS(" ");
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
