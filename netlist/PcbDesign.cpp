// Gathering the parts and nets the PCB netlists list.
#include "netlist/PcbDesign.h"

#include "netlist/NetList.h"
#include "netlist/PcbText.h"
#include "netlist/ProbeTable.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "symbols/DrawMethod.h"

#include <cstdint>
#include <cwctype>
#include <iterator>
#include <numeric>
#include <string_view>
#include <unordered_map>

namespace {

std::wstring_view View(const wxString& text) { return {text.wx_str(), text.length()}; }

// "package" in any letter case, as wxString::CmpNoCase finds it: ASCII
// letters in either case, another character as the C library lowers it.
bool IsPackageName(const wxString& name)
{
    static constexpr wchar_t kPackage[] = L"package";
    if (name.length() != std::size(kPackage) - 1)
        return false;
    const wxStringCharType* c = name.wx_str();
    for (std::size_t i = 0; i < std::size(kPackage) - 1; ++i) {
        if (c[i] == kPackage[i] || c[i] == kPackage[i] - (L'a' - L'A'))
            continue;
        if (static_cast<std::uint32_t>(c[i]) < 0x80 || std::towlower(static_cast<wint_t>(c[i])) != static_cast<wint_t>(kPackage[i]))
            return false;
    }
    return true;
}

// The last "Package" field after the reference and the value.
const wxString& PackageOf(const CDrawMethod& symbol)
{
    static const wxString none = wxString::FromUTF8(kNoPackageText);
    const auto& fields = symbol.GetFields();
    for (std::size_t i = fields.size(); i-- > 2;)
        if (IsPackageName(fields[i].description))
            return fields[i].value;
    return none;
}

using netlist::HashText;

void CollectParts(const CNetList& netlist, std::vector<CPcbPart>& parts)
{
    const auto& placed = netlist.GetPlacedSymbols();
    parts.reserve(placed.size());
    // The designators written so far (a part each: one allocation, not one
    // per part).
    struct Written {
        const wxString* designator = nullptr;
        std::uint64_t hash = 0;
        bool Empty() const { return !designator; }
        std::uint64_t Hash() const { return hash; }
    };
    netlist::ProbeTable<Written> written(placed.size());
    for (const CNetList::Built::PlacedSymbol& symbol : placed) {
        const wxString& designator = symbol.designator;
        const Written entry{&designator, HashText(designator)};
        if (written.Insert(entry, [&](const Written& known) { return *known.designator == designator; }))
            parts.push_back({&designator, &PackageOf(*symbol.symbol), symbol.symbol});
    }
}

// The hidden power pins listed in the joined nets so far: a pin is listed
// once per net (designator and number).
class CHiddenPinSet {
public:
    explicit CHiddenPinSet(std::size_t pins) : m_slots(pins) {}
    // False when the net lists the pin already.
    bool Insert(std::size_t net, const CNetNode& pin)
    {
        const Slot entry{net, &pin, HashText(pin.designator) * 31 + HashText(pin.pinNumber) + net};
        return m_slots.Insert(entry, [&](const Slot& known) {
            return known.net == net && known.pin->designator == pin.designator &&
                   known.pin->pinNumber == pin.pinNumber;
        });
    }

private:
    struct Slot {
        std::size_t net = 0;
        const CNetNode* pin = nullptr;
        std::uint64_t hash = 0;
        bool Empty() const { return !pin; }
        std::uint64_t Hash() const { return hash; }
    };
    netlist::ProbeTable<Slot> m_slots;
};

// The nets by number, supplies of equal name joined into the first of them.
void CollectNets(const CNetList& netlist, CPcbDesign& design)
{
    const CNetList::NetMap& map = netlist.GetNets();
    const std::size_t count = map.size();
    std::vector<std::size_t> group(count);  // net index -> joined net index (union-find)
    std::iota(group.begin(), group.end(), std::size_t{0});
    auto find = [&group](std::size_t i) {
        while (group[i] != i)
            i = group[i] = group[group[i]];
        return i;
    };

    // One walk over the nodes gives each net's symbol pins, its first supply
    // node and its first other named node; the supplies join as they come.
    struct Naming {
        const CNetNode* supply = nullptr;
        const CNetNode* named = nullptr;
    };
    std::vector<Naming> naming(count);
    std::vector<const CNetNode*> pins;
    pins.reserve(4 * netlist.GetPlacedSymbols().size() + 16);  // a few pins a part: seldom grown
    std::vector<std::size_t> firstPin(count + 1);
    std::vector<std::size_t> hidden;  // places in pins of pins without a point
    std::unordered_map<std::wstring_view, std::size_t> supplies;
    const CDrawMethod* placedOwner = nullptr;  // the last owner seen to be a placed symbol
    std::size_t index = 0;
    for (const auto& [number, nodes] : map) {
        firstPin[index] = pins.size();
        for (const CNetNode& node : nodes) {
            // A supply always has a name (a power object's text or its
            // shape's name, a hidden pin's name): only named nodes are asked.
            if (!node.name.empty()) {
                if (node.IsPower()) {
                    if (!naming[index].supply)
                        naming[index].supply = &node;
                    const auto [at, added] = supplies.emplace(View(node.name), index);
                    if (!added) {
                        // The lower index stays the root, so the joined net
                        // keeps the place of its first part.
                        const std::size_t a = find(at->second), b = find(index);
                        if (a != b)
                            group[std::max(a, b)] = std::min(a, b);
                    }
                } else if (!naming[index].named) {
                    naming[index].named = &node;
                }
            }
            if (node.designator.empty() || !node.owner)
                continue;
            if (node.owner != placedOwner) {
                if (node.owner->GetKind() != KIND_SYMBOL)
                    continue;
                placedOwner = node.owner;
            }
            if (!node.HasPoint())
                hidden.push_back(pins.size());
            pins.push_back(&node);
        }
        ++index;
    }
    firstPin[count] = pins.size();

    // One net per group, in the order of the group's first net (its root).
    std::vector<std::size_t> outOf(count);
    std::size_t nets = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t root = find(i);
        outOf[i] = root == i ? nets++ : outOf[root];
    }
    std::vector<std::size_t> start(nets + 1, 0);
    for (std::size_t i = 0; i < count; ++i)
        start[outOf[i] + 1] += firstPin[i + 1] - firstPin[i];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<std::size_t> filled(start.begin(), start.end() - 1);  // each net's next place

    design.nets.resize(nets);
    design.pins.resize(pins.size());
    // A package's hidden power pins come once per sheet that holds one of
    // its parts; they are listed once.
    CHiddenPinSet hiddenPins(hidden.size());
    std::size_t nextHidden = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t out = outOf[i];
        CPcbNet& net = design.nets[out];
        // A supply names its net with its own name wherever it is met,
        // before any label or sub-design pin; other names are aliases.
        if (naming[i].supply && (!net.namedBy || net.byAlias)) {
            net.namedBy = naming[i].supply;
            net.byAlias = false;
        } else if (!net.namedBy && naming[i].named) {
            net.namedBy = naming[i].named;
            net.byAlias = true;
        }
        for (std::size_t p = firstPin[i]; p < firstPin[i + 1]; ++p) {
            const CNetNode* pin = pins[p];
            if (nextHidden < hidden.size() && hidden[nextHidden] == p) {
                ++nextHidden;
                if (!hiddenPins.Insert(out, *pin))
                    continue;
            }
            design.pins[filled[out]++].node = pin;
        }
    }
    // Repeated hidden pins leave gaps: the nets close up.
    std::size_t kept = 0;
    for (std::size_t out = 0; out < nets; ++out) {
        const std::size_t size = filled[out] - start[out];
        if (kept != start[out])
            std::copy(design.pins.begin() + static_cast<std::ptrdiff_t>(start[out]),
                      design.pins.begin() + static_cast<std::ptrdiff_t>(filled[out]),
                      design.pins.begin() + static_cast<std::ptrdiff_t>(kept));
        start[out] = kept;
        kept += size;
    }
    design.pins.resize(kept);
    for (std::size_t out = 0; out < nets; ++out) {
        const std::size_t size = (out + 1 < nets ? start[out + 1] : kept) - start[out];
        design.nets[out].pins = std::span<const CPcbPin>(design.pins.data() + start[out], size);
    }
}

}  // namespace

const wxString& CPcbPin::GetDesignator() const { return node->designator; }

const wxString& CPcbPin::GetNumber() const { return node->pinNumber; }

bool CPcbNet::IsNamed() const { return namedBy && !namedBy->name.empty(); }

wxString CPcbNet::GetName() const
{
    if (!namedBy)
        return wxString();
    return byAlias ? namedBy->GetAlias() : namedBy->name;
}

void CPcbNet::AppendName(CPcbText& out, bool token) const
{
    if (!IsNamed())
        return;
    // Only a sub-design's alias differs from the name, and needs a text.
    const wxString alias = byAlias && namedBy->instance != 0 ? namedBy->GetAlias() : wxString();
    const wxString& name = alias.empty() ? namedBy->name : alias;
    if (token)
        out.AppendToken(name);
    else
        out << name;
}

CPcbDesign CollectPcbDesign(const CNetList& netlist, const CTavrinMultiDoc& design)
{
    CPcbDesign out;
    out.path = design.GetDesignPath();
    // The nets first: the parts' texts, read last, are still at hand when
    // the writers begin with the parts.
    CollectNets(netlist, out);
    CollectParts(netlist, out.parts);
    return out;
}
