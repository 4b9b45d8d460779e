#include "netlist/RulesCheck.h"

#include "netlist/IntegerText.h"
#include "netlist/NetList.h"
#include "objects/DrawError.h"
#include "objects/DrawLabel.h"
#include "objects/DrawPower.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "platform/NumberText.h"
#include "platform/StringTable.h"
#include "symbols/DrawMethod.h"
#include "symbols/DrawPin.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

const wxString CRulesCheck::kIncompletePackageText = wxS("Not all parts in this package are in this design");

namespace {

using pelmar::T;

wxString NameOf(const CDrawingObject& object)
{
    wxString name;
    object.GetName(name);
    return name;
}

// Where a placed symbol's reference text stands.
CDoublePoint ReferencePoint(const CDrawMethod& symbol)
{
    const auto& fields = symbol.GetFields();
    if (fields.empty() || !fields.front().pos.IsValid())
        return symbol.a;
    return symbol.a + fields.front().pos;
}

struct ReferenceHash {
    std::size_t operator()(const wxString& s) const
    {
        return std::hash<std::wstring_view>()(std::wstring_view(s.wc_str(), s.length()));
    }
};

template <class F>
void ForEachPlacedSymbol(CTavrinMultiDoc& design, const CNetList& nets, F&& f)
{
    // The build met every placed symbol of the top design's sheets in sheet
    // and list order: no second walk over the sheets' objects.
    for (const CNetList::Built::PlacedSymbol& placed : nets.GetPlacedSymbols())
        if (placed.entry == 0)
            if (CTavrinDoc* sheet = design.GetSheet(placed.sheet))
                f(placed.sheet, *sheet, *placed.symbol);
}

// The connection classes of net members and the state table of a net.
enum { CLASS_OTHER, CLASS_PASSIVE, CLASS_INPUT, CLASS_OUTPUT, CLASS_BIDIRECTIONAL, CLASS_POWER, CLASS_NC };
constexpr int kStates[7][7] = {
    {0, 1, 2, 3, 4, 5, 6},
    {1, 1, 1, 3, 4, 5, 1102},
    {2, 1, 2, 3, 4, 5, 1102},
    {3, 3, 3, 1105, 1108, 1109, 1102},
    {4, 4, 4, 1108, 4, 1109, 1102},
    {5, 5, 5, 1106, 1109, 5, 1102},
    {6, 1102, 1102, 1102, 1102, 1102, 1102},
};
constexpr int kFindingStates = 1099;

// The class of a member and whether it is counted.
int ClassOf(const CDrawingObject& object, bool& counted)
{
    counted = true;
    switch (object.GetKind()) {
    case KIND_NOCONNECT:
        return CLASS_PASSIVE;
    case KIND_POWER:
        return CLASS_POWER;
    case KIND_PIN: {
        const auto* pin = dynamic_cast<const CDrawPin*>(&object);
        if (!pin)
            break;
        if (pin->IsPowerPin())
            return CLASS_POWER;
        switch (pin->GetElectricalType()) {
        case CDrawPin::ELEC_PASSIVE:
            return CLASS_PASSIVE;
        case CDrawPin::ELEC_INPUT:
            return CLASS_INPUT;
        case CDrawPin::ELEC_OUTPUT:
            return CLASS_OUTPUT;
        case CDrawPin::ELEC_TRISTATE:
        case CDrawPin::ELEC_OPEN_COLLECTOR:
        case CDrawPin::ELEC_INPUT_OUTPUT:
            return CLASS_BIDIRECTIONAL;
        case CDrawPin::ELEC_NOT_CONNECTED:
            return CLASS_NC;
        default:
            return CLASS_OTHER;  // an unknown type still counts
        }
    }
    default:
        break;
    }
    counted = false;
    return CLASS_OTHER;
}

// Which option bit lets a net finding through.
unsigned BitOfFinding(int finding)
{
    switch (finding) {
    case 1100:
        return CRulesCheck::CHECK_UNCONNECTED;
    case 1101:
        return CRulesCheck::CHECK_POWER_TO_POWER;
    case 1102:
        return CRulesCheck::CHECK_NOT_CONNECTED_PIN;
    case 1103:
        return CRulesCheck::CHECK_UNDRIVEN_INPUTS;
    case 1105:
    case 1108:
        return CRulesCheck::CHECK_OUTPUT_TO_OUTPUT;
    case 1106:
    case 1109:
        return CRulesCheck::CHECK_POWER_TO_OUTPUT;
    case 1107:
        return CRulesCheck::CHECK_PACKAGES;
    default:
        return 0;
    }
}

// "<text>:  [Object="<name>", RefDes=<reference>, Page #<page>]" and a line
// break, put together without a format: a large design has thousands.
wxString PartLine(const wxString& text, const wxString& name, const wxString& reference, int page)
{
    wxString line;
    line.reserve(text.length() + name.length() + reference.length() + 40);
    line << text << wxS(":  [Object=\"") << name << wxS("\", RefDes=") << reference << wxS(", Page #");
    netlist::AppendInteger(line, page);
    line << wxS("]\n");
    return line;
}

}  // namespace

wxString CRulesCheck::Millimetres(double designUnits) { return wxString::FromUTF8(pelmar::FormatGeneral(designUnits / 5.0)); }

void CRulesCheck::AppendMillimetres(wxString& out, double designUnits)
{
    // Points on the grid are whole tenths of a millimetre: those are written
    // digit by digit (as "%g" writes them, up to six digits), the rest through
    // the general formatter. Doubling a design coordinate is exact.
    const double tenths = designUnits * 2.0;
    if (std::abs(tenths) < 1e6 && tenths == std::trunc(tenths) && !(tenths == 0.0 && std::signbit(tenths))) {
        auto whole = static_cast<long long>(std::abs(tenths));
        if (tenths < 0)
            out += wxS('-');
        netlist::AppendInteger(out, whole / 10);
        if (whole % 10 != 0) {
            out += wxS('.');
            out += static_cast<wxUniChar>('0' + whole % 10);
        }
        return;
    }
    // The digits are ASCII: appended as they are, no conversion.
    for (const char c : pelmar::FormatGeneral(designUnits / 5.0))
        out += static_cast<wxUniChar>(c);
}

void CRulesCheck::AddFinding(CTavrinMultiDoc& design, int sheetIndex, const CDoublePoint& point, wxString&& line)
{
    if (CTavrinDoc* sheet = design.GetSheet(sheetIndex)) {
        const int finding = static_cast<int>(m_lines.size());
        sheet->Add(std::make_unique<CDrawError>(sheet, point, finding));
    }
    // wxString has no move of its own: the line's text is swapped in.
    m_lines.emplace_back().swap(line);
}

int CRulesCheck::Run(CTavrinMultiDoc& design)
{
    m_lines.clear();
    m_texts.clear();
    m_namedSheet = nullptr;
    CNetList nets;
    nets.SetFlatten(false);
    nets.BuildOrReuse(design);
    m_report = nets.GetReport();

    // A large design has a finding for nearly every net and part: the lines
    // are not copied again as the list grows (a wxString moves by copying).
    m_lines.reserve(nets.GetNets().size() + nets.GetPlacedSymbols().size());
    if (On(CHECK_UNNUMBERED))
        CheckUnnumbered(design, nets);
    if (On(CHECK_NET_NAME_CLASH) || On(CHECK_NET_NAME_CASE))
        CheckNetNames(design, nets);
    if (On(CHECK_DUPLICATE_REFERENCES))
        CheckDuplicates(design, nets);
    if (On(CHECK_PACKAGES))
        CheckPackages(design, nets);
    if (m_mask & (CHECK_UNCONNECTED | CHECK_NOT_CONNECTED_PIN | CHECK_POWER_TO_POWER | CHECK_POWER_TO_OUTPUT |
                  CHECK_OUTPUT_TO_OUTPUT | CHECK_UNDRIVEN_INPUTS | CHECK_PACKAGES))
        CheckNets(design, nets);
    return static_cast<int>(m_lines.size());
}

std::vector<wxString> CRulesCheck::LinesToShow(bool showAlways) const
{
    if (m_lines.empty() && showAlways)
        return {T(TEXT_NO_FINDINGS)};
    return m_lines;
}

std::vector<wxString> CRulesCheck::TakeLinesToShow(bool showAlways)
{
    if (m_lines.empty() && showAlways)
        return {T(TEXT_NO_FINDINGS)};
    return std::move(m_lines);
}

void CRulesCheck::CheckUnnumbered(CTavrinMultiDoc& design, const CNetList& nets)
{
    ForEachPlacedSymbol(design, nets, [&](int index, CTavrinDoc& sheet, CDrawMethod& symbol) {
        // The part letter GetFieldText adds is never a '?': the stored text
        // tells, without a copy per symbol.
        const auto& fields = symbol.GetFields();
        if (fields.empty() || fields.front().value.Find(wxS('?')) == wxNOT_FOUND)
            return;
        const wxString reference = symbol.GetFieldText(0);
        AddFinding(design, index, ReferencePoint(symbol),
                   wxString::Format(wxS("%s:  [refdes=%s, page=\"%s\", XY=(%s,%s)]\n"), T(TEXT_UNNUMBERED), reference,
                                    sheet.GetSheetName(), Millimetres(symbol.a.x), Millimetres(symbol.a.y)));
    });
}

void CRulesCheck::CheckNetNames(CTavrinMultiDoc& design, const CNetList& nets)
{
    std::map<wxString, wxString> firstSpelling;     // lower case -> first spelling met
    std::map<wxString, const CNetNode*> firstNode;  // lower case -> first member with it
    for (const auto& [number, nodes] : nets.GetNets()) {
        std::map<wxString, const CNetNode*> names;  // exact name -> first member, ordinal order
        for (const CNetNode& node : nodes) {
            if (!node.object)
                continue;
            const int kind = node.object->GetKind();
            if (kind != KIND_POWER && kind != KIND_LABEL)
                continue;
            wxString name;
            if (const auto* power = kind == KIND_POWER ? dynamic_cast<const CDrawPower*>(node.object) : nullptr)
                name = CNetList::GetPowerNetName(*power);
            else if (const auto* label = kind == KIND_LABEL ? dynamic_cast<const CDrawLabel*>(node.object) : nullptr)
                name = label->GetText();
            else
                continue;
            if (!names.emplace(name, &node).second)
                continue;
            const wxString lower = name.Lower();
            firstSpelling.emplace(lower, name);
            const auto [first, isFirst] = firstNode.emplace(lower, &node);
            if (isFirst || !On(CHECK_NET_NAME_CASE))
                continue;
            const wxString& spelling = firstSpelling[lower];
            const wxString head = T(TEXT_NET_NAME_CASE);
            AddFinding(design, node.sheet - 1, node.point, wxString::Format(wxS("%s:  \"%s\", \"%s\""), head, name, spelling));
            AddFinding(design, first->second->sheet - 1, first->second->point,
                       wxString::Format(wxS("%s:  \"%s\", \"%s\""), head, spelling, name));
        }
        if (names.size() < 2 || !On(CHECK_NET_NAME_CLASH))
            continue;
        wxString line = wxString::Format(wxS("%s:  [\"%s\""), T(TEXT_NET_NAME_CLASH), names.begin()->first);
        for (auto it = std::next(names.begin()); it != names.end(); ++it)
            line += wxString::Format(wxS(",\"%s\""), it->first);
        line += wxS("]");
        for (const auto& [name, node] : names)
            AddFinding(design, node->sheet - 1, node->point, wxString(line));
    }
}

void CRulesCheck::CheckDuplicates(CTavrinMultiDoc& design, const CNetList& nets)
{
    // A reference as shown (the stored text and, in a package, the part
    // letter), met without putting the two together for every symbol.
    struct Shown {
        std::wstring_view text;
        wchar_t letter = 0;  // 0: none
        std::size_t Length() const { return text.size() + (letter != 0 ? 1 : 0); }
        wchar_t At(std::size_t i) const { return i < text.size() ? text[i] : letter; }
    };
    struct ShownHash {
        std::size_t operator()(const Shown& s) const
        {
            std::size_t h = 14695981039346656037ull;  // FNV-1a over the shown characters
            for (std::size_t i = 0, n = s.Length(); i < n; ++i)
                h = (h ^ static_cast<std::size_t>(s.At(i))) * 1099511628211ull;
            return h;
        }
    };
    struct ShownEqual {
        bool operator()(const Shown& a, const Shown& b) const
        {
            const std::size_t n = a.Length();
            if (n != b.Length())
                return false;
            for (std::size_t i = 0; i < n; ++i)
                if (a.At(i) != b.At(i))
                    return false;
            return true;
        }
    };
    std::unordered_set<Shown, ShownHash, ShownEqual> seen;
    seen.reserve(nets.GetPlacedSymbols().size());  // no rehash while a large design's references go in
    ForEachPlacedSymbol(design, nets, [&](int index, CTavrinDoc&, CDrawMethod& symbol) {
        const auto& fields = symbol.GetFields();
        if (fields.empty())
            return;  // no reference: nothing to clash
        const wxString& stored = fields.front().value;
        const CDesignFileSymbol* definition = symbol.GetSymbol();
        Shown shown{std::wstring_view(stored.wc_str(), stored.length()),
                    definition && definition->GetPartsPerPackage() >= 2 ? static_cast<wchar_t>('A' + symbol.GetPart())
                                                                        : wchar_t(0)};
        if (seen.insert(shown).second)
            return;
        AddFinding(design, index, ReferencePoint(symbol),
                   PartLine(T(TEXT_DUPLICATE), NameOf(symbol), symbol.GetFieldText(0), index + 1));
    });
}

void CRulesCheck::CheckPackages(CTavrinMultiDoc& design, const CNetList& nets)
{
    // The texts stay in the symbols while the packages are counted; the
    // incomplete ones are listed in the order of their references.
    struct Package {
        const wxString* key = nullptr;
        const CDrawMethod* first = nullptr;
        int parts = 0;
        int count = 0;
        int sheet = 0;
    };
    static const wxString noKey;
    static const wxString kRefField = wxS("Ref");
    std::vector<Package> packages;
    std::unordered_map<std::wstring_view, std::size_t> byKey;
    ForEachPlacedSymbol(design, nets, [&](int index, CTavrinDoc&, CDrawMethod& symbol) {
        const CDesignFileSymbol* definition = symbol.GetSymbol();
        if (!definition || definition->GetPartsPerPackage() < 2)
            return;
        // The key is the field named exactly "Ref": a field "REF" or "ref"
        // is some other attribute.
        const wxString* key = &noKey;
        for (const CDrawMethodField& field : symbol.GetFields())
            if (field.description == kRefField) {
                key = &field.value;
                break;
            }
        const auto [it, first] = byKey.try_emplace(std::wstring_view(key->wc_str(), key->length()), packages.size());
        if (first)
            packages.push_back(Package{key, &symbol, definition->GetPartsPerPackage(), 1, index});
        else
            ++packages[it->second].count;
    });
    std::vector<const Package*> incomplete;
    for (const Package& package : packages)
        if (package.count != package.parts)
            incomplete.push_back(&package);
    std::sort(incomplete.begin(), incomplete.end(),
              [](const Package* a, const Package* b) { return a->key->compare(*b->key) < 0; });
    for (const Package* package : incomplete) {
        AddFinding(design, package->sheet, ReferencePoint(*package->first),
                   PartLine(kIncompletePackageText, package->first->GetName(m_name), *package->key, package->sheet + 1));
    }
}

void CRulesCheck::CheckNets(CTavrinMultiDoc& design, const CNetList& nets)
{
    for (const auto& [number, nodes] : nets.GetNets()) {
        int state = 0;
        int counted = 0;
        wxString powerName;
        const CNetNode* reported = nullptr;  // the last counted member
        for (const CNetNode& node : nodes) {
            if (state >= kFindingStates)
                break;
            if (!node.object)
                continue;
            bool isCounted = false;
            const int cls = ClassOf(*node.object, isCounted);
            if (isCounted) {
                ++counted;
                reported = &node;
            }
            if (node.object->GetKind() == KIND_POWER) {
                const auto* power = dynamic_cast<const CDrawPower*>(node.object);
                const wxString text = power ? power->GetText() : wxString();
                if (powerName.empty())
                    powerName = text;
                else if (text != powerName)
                    state = 1101;
            }
            if (state < kFindingStates)
                state = kStates[state][cls];
        }
        if (counted == 1 && state != 6)
            state = 1100;
        int finding = 0;
        if (state == 0)
            finding = counted > 0 ? 1107 : 0;
        else if (state == 2)
            finding = 1103;
        else if (state >= 1100)
            finding = state;
        if (finding == 0 || !reported || !On(BitOfFinding(finding)))
            continue;
        AddNetFinding(design, finding, *reported);
    }
}

void CRulesCheck::AddNetFinding(CTavrinMultiDoc& design, int finding, const CNetNode& node)
{
    // The texts name the last counted member of the net; a pin is placed by
    // its owner, anything else by its own point. A large design has a line
    // for nearly every net: it is put together piece by piece (a format
    // would be parsed again for each piece) in a buffer kept between lines,
    // then copied at its length.
    wxString& line = m_line;
    line.clear();
    line << FindingText(finding) << wxS(":  [Obj=") << node.object->GetName(m_name) << wxS(", ");
    CDoublePoint markerPoint, shownPoint;
    const auto* pin = node.object->GetKind() == KIND_PIN ? dynamic_cast<const CDrawPin*>(node.object) : nullptr;
    if (pin && node.owner) {
        // A signal pin's node stands where the pin meets the sheet; a hidden
        // power pin's has no point and is placed from its symbol.
        markerPoint = node.HasPoint() ? node.point : node.owner->SymbolToSheet(pin->a);
        shownPoint = markerPoint;
        line << wxS("RefDes=") << node.designator << wxS(", Pin Number=") << pin->GetNumber() << wxS(", Pin Name=\"")
             << pin->GetPinName() << wxS("\", Sheet=\"") << SheetNameOf(node.owner->GetSheet()) << wxS("\", ");
    } else {
        markerPoint = node.object->a;
        shownPoint = node.point;
        line << wxS("RefDes=N/A, Sheet=#");
        netlist::AppendInteger(line, node.sheet);
        line << wxS(", ");
    }
    line << wxS("XY=(");
    AppendMillimetres(line, shownPoint.x);
    line << wxS(',');
    AppendMillimetres(line, shownPoint.y);
    line << wxS(")]");
    AddFinding(design, node.sheet - 1, markerPoint, wxString(line.wx_str(), line.length()));
}

const wxString& CRulesCheck::FindingText(int finding)
{
    // A large design repeats a handful of texts thousands of times.
    auto [it, added] = m_texts.try_emplace(finding);
    if (added)
        it->second = T(static_cast<unsigned>(finding));
    return it->second;
}

const wxString& CRulesCheck::SheetNameOf(const CTavrinDoc* sheet)
{
    if (sheet != m_namedSheet) {
        m_namedSheet = sheet;
        m_sheetName = sheet ? sheet->GetSheetName() : wxString();
    }
    return m_sheetName;
}
