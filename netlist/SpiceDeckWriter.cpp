// The SPICE deck: header, prologs, one element line per part from its
// template, epilogs, the simulator options that differ from their defaults
// and "** Commands", after which an analysis adds its lines.
#include "netlist/SpiceDeckWriter.h"
#include "netlist/NetListPart.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "platform/FilesInUse.h"
#include "platform/NumberText.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"
#include "symbols/DrawMethod.h"
#include "symbols/DrawPin.h"

#include <wx/filename.h>

#include <algorithm>
#include <array>
#include <set>

namespace {

// One ".option" line: written when the value differs from the default.
struct OptionLine {
    const char* name;
    int CAnalysisParameters::*intValue;
    double CAnalysisParameters::*doubleValue;
    enum { Number, Gear, Flag } form;
};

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

wxString OptionLines(const CAnalysisParameters& values)
{
    CAnalysisParameters defaults;
    defaults.SetParameterDefaults();
    wxString out;
    for (const OptionLine& option : kOptionLines) {
        const wxString head = wxS(".option ") + wxString::FromAscii(option.name);
        if (option.intValue) {
            const int value = values.*option.intValue;
            if (value == defaults.*option.intValue)
                continue;
            if (option.form == OptionLine::Gear) {
                if (value == 2)
                    out << head << wxS("=GEAR\n");
            } else if (option.form == OptionLine::Flag) {
                out << head << wxS("\n");
            } else {
                out << head << wxString::Format(wxS("=%d\n"), value);
            }
        } else {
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
    return head + wxS("\\..\\") + name.GetFullName();
}

// A priority text read like atoi; out of 0..9 gives 5.
int ReadPriority(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const long long value = pelmar::ParseIntegerPrefix(std::string_view(utf8.data(), utf8.length()), -1000, 1000);
    return value < 0 || value > 9 ? 5 : static_cast<int>(value);
}

using TextSets = std::array<std::set<wxString>, 10>;

// The deck reads the placed symbols in order, but each symbol, its fields and
// their texts lie apart in memory: what the symbols a little ahead will need
// is asked for early, so that the waits for memory overlap. (The fields
// looked for are those whose names have the lengths lengths gives.)
void PrefetchAhead(const std::vector<CNetList::Built::PlacedSymbol>& placed, std::size_t place,
                   const std::array<std::size_t, 3>& lengths)
{
    if (place + 16 < placed.size())
        __builtin_prefetch(&placed[place + 16].symbol->GetFields());
    if (place + 8 < placed.size()) {
        const auto& fields = placed[place + 8].symbol->GetFields();
        const char* at = reinterpret_cast<const char*>(fields.data());
        const char* end = reinterpret_cast<const char*>(fields.data() + fields.size());
        for (; at < end; at += 64)
            __builtin_prefetch(at);
    }
    if (place + 4 < placed.size()) {
        for (const CDrawMethodField& field : placed[place + 4].symbol->GetFields()) {
            const std::size_t length = field.description.length();
            if (std::find(lengths.begin(), lengths.end(), length) != lengths.end()) {
                __builtin_prefetch(field.description.wx_str());
                __builtin_prefetch(field.value.wx_str());
            }
        }
    }
}

// The value of the first field of that description (compared exactly), null
// when there is none.
const wxString* FieldValue(const CDrawMethod& symbol, const wxString& description)
{
    for (const CDrawMethodField& field : symbol.GetFields())
        if (field.description == description)
            return &field.value;
    return nullptr;
}

}  // namespace

bool CSpiceDeckWriter::WriteSpiceDeck(CTavrinMultiDoc& design, const wxString& deckPath)
{
    pelmar::UseUserCharacterLocale();
    m_spice.deckPath = deckPath;
    m_spice.filesToShow.clear();
    CAnalysisParameters options;
    if (m_optionsSheet)
        options = m_optionsSheet->GetOptions();
    else
        options.SetParameterDefaults();

    // Neither the deck nor its report may replace the design or another
    // file the program holds: refused before either is opened.
    for (const wxString& output : {deckPath, CheckReportPath(deckPath)}) {
        if (pelmar::WouldReplaceFileInUse(output, pelmar::OutputKind::Text, {design.GetDesignPath()})) {
            AddFinding(pelmar::FileInUseText(output), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    m_spice.deckFailed = false;
    if (!m_spice.deck.Open(deckPath, "w+")) {
        m_spice.deckFailed = true;
        AddFinding(pelmar::ResourceText(2736, {deckPath}) + wxS("\n") + m_spice.deck.Error(), MB_OK);
        return false;
    }
    OpenCheckReport(deckPath);
    m_spice.deck.Write(wxS("** ") + HeaderPath(deckPath) + wxS("\n* Circuit"));

    m_nets.SetInstancePrefix(true);
    m_nets.SetSheetPrefix(false);
    m_nets.BuildOrReuse(design);

    CSpiceParts parts;
    CollectSpiceParts(parts);

    // One pass over the placed symbols, in the order they were placed (and
    // mostly lie in memory), reads their fields: prolog, epilog, their
    // priorities and the element template, which is expanded there and then
    // for the part whose record takes that symbol. The elements go to the
    // deck by designator afterwards, each with the report lines its
    // expansion gave. The names looked for differ in length from most
    // fields' names, so most names' texts are not read.
    static const wxString kModel = wxS("$$SPICE"), kProlog = wxS("$$SPICE_PROLOG"), kEpilog = wxS("$$SPICE_EPILOG"),
                          kPrologPriority = wxS("$$SPICE_PROLOG_PRIORITY"),
                          kEpilogPriority = wxS("$$SPICE_EPILOG_PRIORITY");
    static_assert(sizeof("$$SPICE_PROLOG") == sizeof("$$SPICE_EPILOG"));
    static_assert(sizeof("$$SPICE_PROLOG_PRIORITY") == sizeof("$$SPICE_EPILOG_PRIORITY"));
    constexpr std::size_t kNone = SIZE_MAX;
    const auto& placedSymbols = m_nets.GetPlacedSymbols();
    std::vector<std::size_t> partAt(placedSymbols.size(), kNone);
    for (std::size_t i = 0; i < parts.parts.size(); ++i)
        if (parts.places[i] < partAt.size())
            partAt[parts.places[i]] = i;
    struct Expansion {
        std::size_t text = kNone, textLength = 0, report = 0, reportLength = 0;
    };
    std::vector<Expansion> expansions(parts.parts.size());
    wxString expanded, heldReport;
    expanded.reserve(parts.parts.size() * 32);
    TextSets prologs, epilogs;
    for (std::size_t place = 0; place < placedSymbols.size(); ++place) {
        PrefetchAhead(placedSymbols, place, {kModel.length(), kProlog.length(), kPrologPriority.length()});
        if (place + 8 < placedSymbols.size() && partAt[place + 8] != kNone)
            __builtin_prefetch(&parts.parts[partAt[place + 8]]);
        const CNetList::Built::PlacedSymbol& placed = placedSymbols[place];
        CDrawMethod* symbol = placed.symbol;
        const int sheetIndex = placed.sheet;
        const CNetListPart own(m_nets.GetWalk()[static_cast<std::size_t>(placed.entry)]->GetInstance(), sheetIndex,
                               symbol);
        wxString prolog, epilog;
        int prologPriority = 5, epilogPriority = 5;
        const wxString* model = nullptr;
        const auto& fields = symbol->GetFields();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const wxString& description = fields[i].description;
            const std::size_t length = description.length();
            if (length == kModel.length()) {
                if (!model && description == kModel)
                    model = &fields[i].value;
                continue;
            }
            if (length != kProlog.length() && length != kPrologPriority.length())
                continue;
            const int field = static_cast<int>(i);
            if (SameNoCase(description, kProlog))
                prolog = ExpandSpiceTemplate(own.instance, sheetIndex, own, symbol->GetFieldText(field));
            else if (SameNoCase(description, kEpilog))
                epilog = ExpandSpiceTemplate(own.instance, sheetIndex, own, symbol->GetFieldText(field));
            else if (SameNoCase(description, kPrologPriority))
                prologPriority = ReadPriority(symbol->GetFieldText(field));
            else if (SameNoCase(description, kEpilogPriority))
                epilogPriority = ReadPriority(symbol->GetFieldText(field));
        }
        prologs[static_cast<std::size_t>(prologPriority)].insert(prolog);
        epilogs[static_cast<std::size_t>(epilogPriority)].insert(epilog);
        if (const std::size_t index = partAt[place]; index != kNone && model && !model->empty()) {
            const CNetListPart& part = parts.parts[index];
            Expansion& expansion = expansions[index];
            expansion.text = expanded.length();
            expansion.report = heldReport.length();
            m_heldReport = &heldReport;
            AppendSpiceTemplate(part.instance, part.sheet, part, *model, expanded);
            m_heldReport = nullptr;
            expansion.textLength = expanded.length() - expansion.text;
            expansion.reportLength = heldReport.length() - expansion.report;
        }
    }

    for (const auto& texts : prologs) {
        for (const wxString& text : texts) {
            if (m_spice.deck.LastByte() != '\n')
                m_spice.deck.Write(wxS("\n"));
            if (!text.empty())
                m_spice.deck.Write(text + wxS("\n"));
        }
    }

    wxString elements;
    elements.reserve(expanded.length() + parts.parts.size() + 64);
    for (std::size_t i = 0; i < parts.parts.size(); ++i) {
        const CNetListPart& part = parts.parts[i];
        if (const Expansion& expansion = expansions[i]; expansion.text != kNone) {
            elements.append(expanded.wx_str() + expansion.text, expansion.textLength);
            elements << wxS('\n');
            if (expansion.reportLength > 0)
                m_spice.report.Write(heldReport.Mid(expansion.report, expansion.reportLength));
            continue;
        }
        // A part whose symbol is not among the placed ones looks its template up here.
        const wxString* model =
            parts.places[i] >= placedSymbols.size() && part.symbol ? FieldValue(*part.symbol, kModel) : nullptr;
        if (!model || model->empty()) {
            elements << wxS("NO_MODEL\n");
            AddReportLine(ReportPartHead(part, part.sheet) + wxS("has no model\n"));
        } else {
            AppendSpiceTemplate(part.instance, part.sheet, part, *model, elements);
            elements << wxS('\n');
        }
    }
    m_spice.deck.Write(elements);

    for (auto texts = epilogs.rbegin(); texts != epilogs.rend(); ++texts)
        for (const wxString& text : *texts)
            if (!text.empty())
                m_spice.deck.Write(text + wxS("\n"));

    m_spice.deck.Write(wxS("** Option\n") + OptionLines(options) + wxS("** Commands\n"));
    return true;
}

void CSpiceDeckWriter::FinishSpiceDeck(bool show)
{
    if (m_spice.deck.IsOpen()) {
        m_spice.deck.Write(wxS(".end\n"));
        if (!m_spice.deck.Close()) {
            m_spice.deckFailed = true;
            AddFinding(m_spice.deck.Error(), MB_OK | MB_ICONEXCLAMATION);
        }
    }
    CloseCheckReport(show);
    if (show && !m_spice.deckFailed)
        m_spice.filesToShow.push_back(m_spice.deckPath);
}
