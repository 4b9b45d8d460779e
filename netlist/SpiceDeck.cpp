// The SPICE deck: header, prologs, one element line per part from its
// template, epilogs, the simulator options that differ from their defaults
// and "** Commands", after which an analysis adds its lines.
#include "netlist/SpiceDeckWriter.h"
#include "netlist/NetListPart.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "platform/NumberText.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"
#include "symbols/DrawMethod.h"
#include "symbols/DrawPin.h"

#include <wx/filename.h>

#include <array>
#include <set>

namespace {

// One ".option" line: written when the value differs from the default.
struct OptionLine {
    // Each entry in the table sets exactly one of intValue and doubleValue; OptionLines reads
    // whichever is not null.
    const char* name;
    int CAnalysisParameters::*intValue;
    double CAnalysisParameters::*doubleValue;
    // Form matters only for int entries: Gear writes "=GEAR" when the value is 2, Flag writes the
    // bare name, and Number writes "=value". The double path ignores form.
    enum { Number, Gear, Flag } form;
};

// The table's order is the order of the ".option" lines in the deck.
constexpr OptionLine kOptionLines[] = {
    {"ITL4", &CAnalysisParameters::t_ITL4, nullptr, OptionLine::Number},
    {"MAXORD", &CAnalysisParameters::t_MAXORD, nullptr, OptionLine::Number},
    {"TRTOL", nullptr, &CAnalysisParameters::t_TRTOL, OptionLine::Number},
    {"DAMPING", nullptr, &CAnalysisParameters::t_DAMPING, OptionLine::Number},
    {"METHOD", &CAnalysisParameters::t_METHOD, nullptr, OptionLine::Gear},
    {"ITL1", &CAnalysisParameters::t_ITL1, nullptr, OptionLine::Number},
    {"ITL2", &CAnalysisParameters::t_ITL2, nullptr, OptionLine::Number},
    {"GSHUNT", nullptr, &CAnalysisParameters::t_GSHUNT, OptionLine::Number},
    {"RSERIES", nullptr, &CAnalysisParameters::t_RSERIES, OptionLine::Number},
    {"GMIN", nullptr, &CAnalysisParameters::t_GMIN, OptionLine::Number},
    {"GMINSTEPS", &CAnalysisParameters::t_GMINSTEPS, nullptr, OptionLine::Number},
    {"SRCSTEPS", &CAnalysisParameters::t_SRCSTEPS, nullptr, OptionLine::Number},
    {"TNOM", nullptr, &CAnalysisParameters::t_TNOM, OptionLine::Number},
    {"TEMP", nullptr, &CAnalysisParameters::t_TEMP, OptionLine::Number},
    {"NOOPALTER", &CAnalysisParameters::t_NOOPALTER, nullptr, OptionLine::Flag},
    {"NOOPAC", &CAnalysisParameters::t_NOOPAC, nullptr, OptionLine::Flag},
    {"RELTOL", nullptr, &CAnalysisParameters::t_RELTOL, OptionLine::Number},
    {"ABSTOL", nullptr, &CAnalysisParameters::t_ABSTOL, OptionLine::Number},
    {"VNTOL", nullptr, &CAnalysisParameters::t_VNTOL, OptionLine::Number},
    {"CHGTOL", nullptr, &CAnalysisParameters::t_CHGTOL, OptionLine::Number},
    {"PIVREL", nullptr, &CAnalysisParameters::t_PIVREL, OptionLine::Number},
    {"PIVTOL", nullptr, &CAnalysisParameters::t_PIVTOL, OptionLine::Number},
};

// Compares each value with a freshly defaulted parameter set and returns one line per differing
// option. If every value matches its default, the result is empty.
wxString OptionLines(const CAnalysisParameters& values)
{
    CAnalysisParameters defaults;
    defaults.SetParameterDefaults();
    wxString out;
    for (const OptionLine& option : kOptionLines) {
        const wxString head = wxS(".option ") + wxString::FromAscii(option.name);
        if (option.intValue) {
            const int value = values.*option.intValue;
            // A value equal to its default writes nothing, whatever its form.
            if (value == defaults.*option.intValue)
                continue;
            if (option.form == OptionLine::Gear) {
                // A non-default METHOD writes a line only when it is 2; any other value leaves no
                // line.
                if (value == 2)
                    out << head << wxS("=GEAR\n");
            } else if (option.form == OptionLine::Flag) {
                // Any non-default value writes the name alone. For example, both 1 and 5 give
                // ".option NOOPAC".
                out << head << wxS("\n");
            } else {
                out << head << wxString::Format(wxS("=%d\n"), value);
            }
        } else {
            // Doubles are compared exactly, so a value that differs from its default only by
            // rounding still writes a line.
            const double value = values.*option.doubleValue;
            if (value != defaults.*option.doubleValue)
                out << head << wxS("=") << wxString::FromAscii(pelmar::FormatGeneral(value).c_str()) << wxS("\n");
        }
    }
    return out;
}

// The deck's first line names the file without its folder.
wxString HeaderPath(const wxString& deckPath)
{
    const wxFileName name(deckPath);
    wxString head = name.HasVolume() ? name.GetVolume() + wxS(":") : wxString();
    // For example, "C:\work\amp.cir" gives "C:\..\amp.cir". A path without a volume gives
    // "\..\amp.cir".
    return head + wxS("\\..\\") + name.GetFullName();
}

// A priority text read like atoi; out of 0..9 gives 5.
int ReadPriority(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const long long value = pelmar::ParseIntegerPrefix(std::string_view(utf8.data(), utf8.length()), -1000, 1000);
    // "3" gives 3, while "12" or "-1" fall outside 0..9 and give 5.
    return value < 0 || value > 9 ? 5 : static_cast<int>(value);
}

using TextSets = std::array<std::set<wxString>, 10>;

}  // namespace

// Fills parts by designator. Fills aliases and netNames by net number, sized one past the map's
// last net number; nets missing from the map keep empty texts.
void CSpiceDeckWriter::CollectSpiceParts(SpiceParts& parts, NetTexts& aliases, NetTexts& netNames) const
{
    // Caching the last part lets consecutive nodes of one designator skip the map lookup.
    CNetListPart* last = nullptr;  // pins of one part mostly follow each other
    const CNetList::NetMap& nets = m_nets.GetNets();
    // An empty map gives zero-sized tables, not a table of size 1.
    const std::size_t size = nets.empty() ? 0 : static_cast<std::size_t>(nets.rbegin()->first) + 1;
    aliases.assign(size, wxString());
    netNames.assign(size, wxString());
    for (const auto& [net, nodes] : nets) {
        for (const CNetNode& node : nodes) {
            // Only nodes with a designator whose owner is a symbol make parts.
            if (node.designator.empty() || !node.owner || node.owner->GetKind() != KIND_SYMBOL)
                continue;
            if (!last || last->designator != node.designator) {
                // The record is created only for a new designator; its designator is filled in
                // once, on creation.
                last = &parts.try_emplace(node.designator, 0, 0, nullptr).first->second;
                if (last->designator.empty())
                    last->designator = node.designator;
            }
            CNetListPart& part = *last;
            // Only pin objects add a name-to-number entry; every counted node still records its
            // net below.
            if (node.object && node.object->GetKind() == KIND_PIN)
                if (const auto* pin = dynamic_cast<const CDrawPin*>(node.object))
                    part.pinNumbers[pin->GetPinName()] = node.pinNumber;
            part.pinNets[node.pinNumber] = node.net;
            part.symbol = node.owner;
            // A later node overwrites symbol and instance, so the part keeps those of its last
            // node.
            part.instance = node.instance;
        }
        // The last node of the net with a name of its own gives the alias (a
        // node has an alias exactly when it has a name); the net's name is
        // the build's, else that node's name.
        const CNetNode* named = nullptr;
        // Walking from the back stops at the first named node, which is the net's last named node.
        for (auto node = nodes.rbegin(); node != nodes.rend() && !named; ++node)
            if (!node->name.empty())
                named = &*node;
        const auto at = static_cast<std::size_t>(net);
        if (named)
            aliases[at] = named->GetAlias();
        if (const wxString& given = m_nets.GetNetName(net); !given.empty())
            netNames[at] = given;
        else if (named)
            netNames[at] = named->name;
    }
}

// Returns false only when the deck cannot be opened. On success, the deck is left open after "**
// Commands" for an analysis's lines and for FinishSpiceDeck.
bool CSpiceDeckWriter::WriteSpiceDeck(CTavrinMultiDoc& design, const wxString& deckPath)
{
    pelmar::UseUserCharacterLocale();
    m_spice.deckPath = deckPath;
    // Cleared first so that an earlier run's files are not shown again.
    m_spice.filesToShow.clear();
    CAnalysisParameters options;
    if (m_optionsSheet)
        options = m_optionsSheet->GetOptions();
    else
        options.SetParameterDefaults();

    // On failure the report is never opened, but deckPath is already set.
    if (!m_spice.deck.Open(deckPath, "w+")) {
        AddFinding(pelmar::ResourceText(2736, {deckPath}), MB_OK);
        return false;
    }
    OpenCheckReport(deckPath);
    // The header ends without a newline; the prolog loop writes one before its first text.
    m_spice.deck.Write(wxS("** ") + HeaderPath(deckPath) + wxS("\n* Circuit"));

    m_nets.SetInstancePrefix(true);
    m_nets.SetSheetPrefix(false);
    m_nets.BuildOrReuse(design);

    SpiceParts parts;
    NetTexts aliases, netNames;
    CollectSpiceParts(parts, aliases, netNames);

    TextSets prologs, epilogs;
    static const wxString kProlog = wxS("$$SPICE_PROLOG"), kEpilog = wxS("$$SPICE_EPILOG"),
                          kPrologPriority = wxS("$$SPICE_PROLOG_PRIORITY"),
                          kEpilogPriority = wxS("$$SPICE_EPILOG_PRIORITY");
    // Each placed symbol gets its own part record from its walk entry's instance, so that prologs
    // and epilogs expand for that instance.
    for (const CNetList::Built::PlacedSymbol& placed : m_nets.GetPlacedSymbols()) {
        CDrawMethod* symbol = placed.symbol;
        const int sheetIndex = placed.sheet;
        const CNetListPart own(m_nets.GetWalk()[static_cast<std::size_t>(placed.entry)]->GetInstance(), sheetIndex,
                               symbol);
        wxString prolog, epilog;
        int prologPriority = 5, epilogPriority = 5;
        const auto& fields = symbol->GetFields();
        for (int i = 0; i < symbol->GetFieldCount(); ++i) {
            const wxString& description = fields[static_cast<std::size_t>(i)].description;
            // Fields whose description does not start with "$$" are skipped before any
            // case-insensitive comparison.
            if (description.length() < 2 || description[0] != wxS('$') || description[1] != wxS('$'))
                continue;
            // Matching ignores case. When two fields match the same name, the later field wins.
            if (SameNoCase(description, kProlog))
                prolog = ExpandSpiceTemplate(own.instance, sheetIndex, own, aliases, netNames, symbol->GetFieldText(i));
            else if (SameNoCase(description, kEpilog))
                epilog = ExpandSpiceTemplate(own.instance, sheetIndex, own, aliases, netNames, symbol->GetFieldText(i));
            else if (SameNoCase(description, kPrologPriority))
                prologPriority = ReadPriority(symbol->GetFieldText(i));
            else if (SameNoCase(description, kEpilogPriority))
                epilogPriority = ReadPriority(symbol->GetFieldText(i));
        }
        // Every placed symbol inserts its texts, even empty ones. The set keeps one copy of
        // identical texts, so a prolog shared by many symbols is written once.
        prologs[static_cast<std::size_t>(prologPriority)].insert(prolog);
        epilogs[static_cast<std::size_t>(epilogPriority)].insert(epilog);
    }

    // Prologs go out from priority 0 up to 9, and epilogs (below) from 9 down to 0.
    for (const auto& texts : prologs) {
        for (const wxString& text : texts) {
            if (m_spice.deck.LastByte() != '\n')
                m_spice.deck.Write(wxS("\n"));
            // An empty text writes nothing, but the newline check before it has still run.
            if (!text.empty())
                m_spice.deck.Write(text + wxS("\n"));
        }
    }

    wxString elements;
    for (const auto& [designator, part] : parts) {
        const wxString model = part.symbol ? part.symbol->FindFieldValue(wxS("$$SPICE"), false) : wxString();
        // A part without a "$$SPICE" value gets a NO_MODEL line in the deck and a line in the
        // report.
        if (model.empty()) {
            elements << wxS("NO_MODEL\n");
            AddReportLine(ReportPartHead(part, part.sheet) + wxS("has no model\n"));
        } else {
            elements << ExpandSpiceTemplate(part.instance, part.sheet, part, aliases, netNames, model) << wxS("\n");
        }
    }
    // Element lines are gathered first and written in a single call.
    m_spice.deck.Write(elements);

    for (auto texts = epilogs.rbegin(); texts != epilogs.rend(); ++texts)
        for (const wxString& text : *texts)
            if (!text.empty())
                m_spice.deck.Write(text + wxS("\n"));

    // No ".end" is written here; FinishSpiceDeck writes it after any analysis lines.
    m_spice.deck.Write(wxS("** Option\n") + OptionLines(options) + wxS("** Commands\n"));
    return true;
}

// Writes ".end" and closes the deck only while it is open, so a second call adds no second ".end".
// The report is closed either way.
void CSpiceDeckWriter::FinishSpiceDeck(bool show)
{
    if (m_spice.deck.IsOpen()) {
        m_spice.deck.Write(wxS(".end\n"));
        m_spice.deck.Close();
    }
    CloseCheckReport(show);
    // The deck's path goes after whatever CloseCheckReport added to the list.
    if (show)
        m_spice.filesToShow.push_back(m_spice.deckPath);
}
