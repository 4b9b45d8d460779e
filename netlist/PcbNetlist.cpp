// Gathering the parts and nets the PCB netlists list, and what the formats share.
#include "netlist/PcbNetlist.h"

#include "netlist/IntegerText.h"
#include "netlist/NetList.h"
#include "netlist/PcbNetlistWriter.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "symbols/DrawMethod.h"

#include <numeric>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

struct StringHash {
    std::size_t operator()(const wxString& s) const
    {
        return std::hash<std::wstring_view>()(std::wstring_view(s.wc_str(), s.length()));
    }
};

wxString PackageOf(const CDrawMethod& symbol)
{
    const auto& fields = symbol.GetFields();
    for (int i = symbol.GetFieldCount() - 1; i >= 2; --i)
        if (fields[static_cast<std::size_t>(i)].description.IsSameAs(wxS("package"), false))
            return symbol.GetFieldText(i);
    static const wxString none = wxString::FromUTF8(kNoPackageText);
    return none;
}

void CollectParts(const CNetList& netlist, std::vector<CPcbPart>& parts)
{
    const auto& placed = netlist.GetPlacedSymbols();
    // The designators stay in the build while the parts are gathered.
    std::unordered_set<std::wstring_view> written;
    written.reserve(placed.size());
    parts.reserve(placed.size());
    for (const CNetList::Built::PlacedSymbol& symbol : placed) {
        const wxString& designator = symbol.designator;
        if (!written.emplace(designator.wc_str(), designator.length()).second)
            continue;
        parts.emplace_back(wxString(designator), PackageOf(*symbol.symbol), symbol.symbol);
    }
}

// The nets by number, supplies of equal name joined into the first of them.
void CollectNets(const CNetList& netlist, std::vector<CPcbNet>& nets)
{
    const CNetList::NetMap& map = netlist.GetNets();
    std::vector<int> group(map.size());  // net index -> joined net index (union-find)
    std::iota(group.begin(), group.end(), 0);
    auto find = [&group](int i) {
        while (group[static_cast<std::size_t>(i)] != i)
            i = group[static_cast<std::size_t>(i)] = group[static_cast<std::size_t>(group[static_cast<std::size_t>(i)])];
        return i;
    };
    std::unordered_map<wxString, int, StringHash> supplies;
    int index = 0;
    for (const auto& [number, nodes] : map) {
        for (const CNetNode& node : nodes) {
            if (!node.IsPower())
                continue;
            const auto [at, added] = supplies.emplace(node.name, index);
            if (added)
                continue;
            // The lower index stays the root, so the joined net keeps the
            // place of its first part.
            const int a = find(at->second), b = find(index);
            if (a != b)
                group[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
        }
        ++index;
    }

    nets.reserve(map.size());
    std::vector<int> outIndex(map.size(), -1);
    std::vector<char> powerNamed;
    powerNamed.reserve(map.size());
    // A package's hidden power pins come once per sheet that holds one of
    // its parts; they are listed once.
    std::unordered_set<wxString, StringHash> hiddenPins;
    wxString key;
    index = 0;
    for (const auto& [number, nodes] : map) {
        const int root = find(index++);
        if (outIndex[static_cast<std::size_t>(root)] < 0) {
            outIndex[static_cast<std::size_t>(root)] = static_cast<int>(nets.size());
            nets.emplace_back();
            powerNamed.push_back(0);
        }
        const std::size_t out = static_cast<std::size_t>(outIndex[static_cast<std::size_t>(root)]);
        CPcbNet& net = nets[out];
        if (net.pins.empty()) {
            std::size_t pins = 0;
            for (const CNetNode& node : nodes)
                pins += node.owner && !node.designator.empty() ? 1 : 0;
            net.pins.reserve(pins);
        }
        for (const CNetNode& node : nodes) {
            // A supply names its net with its own name wherever it is met,
            // before any label or sub-design pin; other names are aliases.
            const bool power = node.IsPower();
            if (power && !powerNamed[out]) {
                net.name = node.name;
                powerNamed[out] = 1;
            } else if (net.name.empty() && !node.name.empty()) {
                net.name = node.GetAlias();
            }
            if (node.designator.empty() || !node.owner || node.owner->GetKind() != KIND_SYMBOL)
                continue;
            if (!node.HasPoint()) {
                key.clear();
                netlist::AppendInteger(key, static_cast<long long>(out));
                key << wxS('\x01') << node.designator << wxS('\x01') << node.pinNumber;
                if (!hiddenPins.insert(key).second)
                    continue;
            }
            net.pins.emplace_back(node.designator, node.pinNumber);
        }
    }
}

}  // namespace

CPcbDesign CollectPcbDesign(const CNetList& netlist, const CTavrinMultiDoc& design)
{
    CPcbDesign out;
    out.path = design.GetDesignPath();
    CollectParts(netlist, out.parts);
    CollectNets(netlist, out.nets);
    return out;
}

wxString FormatPcbNetlist(int format, const CPcbDesign& design)
{
    return CPcbNetlistWriter::ForFormat(format)->Format(design);
}

wxString GetPcbNetlistExtension(int format) { return CPcbNetlistWriter::ForFormat(format)->GetExtension(); }

wxString UnnamedNetName(int counter)
{
    // "N%06d" without the format parser: one per unnamed net.
    if (counter < 0)
        return wxString::Format(wxS("N%06d"), counter);
    wxString name(wxS('N'));
    for (int width = 100000; width > 1 && counter < width; width /= 10)
        name << wxS('0');
    netlist::AppendInteger(name, counter);
    return name;
}

void CPinEntryLine::Add(const wxString& entry)
{
    if (m_line + entry.length() > kPcbLineLimit) {
        m_out << wxS('\n');
        m_line = entry.length();
    } else {
        if (!m_first)
            m_out << (m_lineBreakOnly ? wxS('\n') : wxS(' '));
        m_line = m_lineBreakOnly || m_first ? entry.length() : m_line + 1 + entry.length();
    }
    m_out << entry;
    m_first = false;
}

wxString JoinPinEntries(const std::vector<wxString>& entries, bool lineBreakOnly)
{
    wxString text;
    CPinEntryLine line(text, lineBreakOnly);
    for (const wxString& entry : entries)
        line.Add(entry);
    return text;
}

wxString PcbToken(const wxString& text)
{
    wxString token;
    AppendPcbToken(token, text);
    return token;
}

void AppendPcbToken(wxString& out, const wxString& text)
{
    const std::size_t start = out.length();
    out << text;
    for (auto it = out.begin() + static_cast<std::ptrdiff_t>(start); it != out.end(); ++it)
        if (wxIsspace(*it))
            *it = wxS('_');
}
