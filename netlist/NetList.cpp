// Building the connectivity: sheet by sheet, then across sheets and instances.
//
// The nets of a sheet grow as nodes are added: a node joins the net of its
// point, a node given a net joins that one and pulls the net of its point into
// it. Nets are sets of a union-find whose root carries the net's number (the
// number of the net that absorbed the other, so numbers are those of the
// first-come nets) and a linked list of its nodes in the order they joined,
// an absorbed net's nodes following at the moment of the merge. Points are
// found through a tolerant hash map, wires under a point through a grid of
// cells, so the build is close to linear in the objects of the design.
#include "netlist/NetList.h"
#include "netlist/SubDesignLoader.h"

#include "netlist/IntegerText.h"
#include "netlist/NetListCache.h"
#include "netlist/PointIndex.h"
#include "netlist/SegmentIndex.h"
#include "model/LineUtils.h"
#include "objects/DrawLabel.h"
#include "objects/DrawLine.h"
#include "objects/DrawPower.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "symbols/DrawHierarchicalSymbol.h"
#include "symbols/DrawMethod.h"
#include "symbols/DrawPin.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

const wxString CNetList::kRepeatedLabelsText = pelmar::LoadResourceString(2799);

namespace {

struct WxStringHash {
    std::size_t operator()(const wxString& s) const
    {
        return std::hash<std::wstring_view>()(std::wstring_view(s.wc_str(), s.length()));
    }
};
template <class T>
using NameMap = std::unordered_map<wxString, T, WxStringHash>;
using NameSet = std::unordered_set<wxString, WxStringHash>;

// Union-find over nets. A set's root holds its number and its node list.
class NetSets {
public:
    // A new set numbered label; returns its id.
    int Make(int label)
    {
        const int id = static_cast<int>(m_parent.size());
        m_parent.push_back(id);
        m_size.push_back(1);
        m_label.push_back(label);
        m_head.push_back(-1);
        m_tail.push_back(-1);
        return id;
    }
    int Find(int id)
    {
        int root = id;
        while (m_parent[root] != root)
            root = m_parent[root];
        while (m_parent[id] != root) {  // path compression, iterative
            const int up = m_parent[id];
            m_parent[id] = root;
            id = up;
        }
        return root;
    }
    // Joins the set of `from` into the set of `into`: the result keeps into's
    // number and lists into's nodes before from's. Returns the root.
    int Merge(int into, int from, std::vector<int>& next)
    {
        into = Find(into);
        from = Find(from);
        if (into == from)
            return into;
        const int label = m_label[into];
        int headA = m_head[into], tailA = m_tail[into];
        const int headB = m_head[from], tailB = m_tail[from];
        if (headB >= 0) {
            if (tailA >= 0)
                next[static_cast<std::size_t>(tailA)] = headB;
            else
                headA = headB;
            tailA = tailB;
        }
        int root = into, child = from;
        if (m_size[root] < m_size[child])
            std::swap(root, child);
        m_parent[child] = root;
        m_size[root] += m_size[child];
        m_label[root] = label;
        m_head[root] = headA;
        m_tail[root] = tailA;
        return root;
    }
    void Append(int root, int node, std::vector<int>& next)
    {
        if (m_tail[root] >= 0)
            next[static_cast<std::size_t>(m_tail[root])] = node;
        else
            m_head[root] = node;
        m_tail[root] = node;
    }
    int Label(int root) const { return m_label[root]; }
    int Head(int root) const { return m_head[root]; }
    bool IsRoot(int id) const { return m_parent[id] == id; }
    int Count() const { return static_cast<int>(m_parent.size()); }

private:
    std::vector<int> m_parent, m_size, m_label, m_head, m_tail;
};

}  // namespace

// The nets of one sheet, in ascending local number: each net a linked list
// of the sheet's nodes (in the order they joined), which stay where they were
// added until they move once into their global net.
struct CNetList::SheetNets {
    struct Net {
        int number = 0;
        int head = -1;  // first node; next[] links the rest, -1 ends
        int firstGroup = -1;  // group of the first alias (filled while naming)
    };
    std::vector<CNetNode> nodes;
    std::vector<int> next;
    std::vector<char> named;  // by node: has a name (an alias)
    std::vector<Net> nets;
};

namespace {

// What the build keeps across sheets while it walks the design.
struct WalkState {
    CNetList::Built& built;
    CNetList::Walk& walk;
    int counter = 1;  // next instance number
    CFileReport& report;
    bool limitReported = false;
    CSubDesignLoader loader;
};

// The nets of one sheet of one walk entry.
class SheetBuilder {
public:
    SheetBuilder(WalkState& state, int entryIndex, int sheetIndex)
        : m_state(state), m_entryIndex(entryIndex), m_sheetNumber(sheetIndex + 1)
    {
        m_instance = state.walk[static_cast<std::size_t>(entryIndex)]->GetInstance();
    }

    void Process(CTavrinDoc& sheet, std::vector<wxString>& labelAliases);
    void TakeNets(CNetList::SheetNets& out);

private:
    // Adds the node (taking its texts) and returns its net number.
    int AddNode(CNetNode&& node);
    int NextNetNumber() { return m_nextNet++; }
    int RootOfNumber(int number) { return m_sets.Find(m_setOfNumber[static_cast<std::size_t>(number)]); }
    int NewNet()
    {
        const int number = NextNetNumber();
        if (m_setOfNumber.size() <= static_cast<std::size_t>(number))
            m_setOfNumber.resize(static_cast<std::size_t>(number) + 1, -1);
        const int id = m_sets.Make(number);
        m_setOfNumber[static_cast<std::size_t>(number)] = id;
        return id;
    }
    CNetNode Node(CDrawingObject* object, const CDoublePoint& point) const
    {
        return CNetNode(m_instance, m_sheetNumber, object, point);
    }
    // The node of a symbol's pin at point.
    CNetNode PinNode(CDrawPin* pin, const CDoublePoint& point, const wxString& designator, CDrawMethod& symbol) const
    {
        CNetNode node = Node(pin, point);
        node.designator = designator;
        node.pinNumber = pin->GetNumber();
        node.owner = &symbol;
        return node;
    }
    // Adds a named node: the first node of a name starts the net that later
    // nodes of that name join. Answers whether the name was met before.
    bool AddNamedNode(CNetNode&& node, NameMap<int>& names);
    const CDesignWalkEntry& Entry() const { return *m_state.walk[static_cast<std::size_t>(m_entryIndex)]; }

    void AddPlacedSymbol(CDrawMethod& symbol);
    void AddHierarchicalSymbol(CDrawHierarchicalSymbol& symbol);
    void AddPower(CDrawPower& power);
    void JoinJunctionsOnWires(const std::vector<CDrawingObject*>& junctions);
    void AddLabels(const std::vector<CDrawLabel*>& labels, std::vector<wxString>& labelAliases);
    // The wires that may pass through p, in list order: all of them while
    // the sheet asks about few points, else those of p's cell.
    void WiresNear(const CDoublePoint& p, std::vector<int>& out);

    WalkState& m_state;
    int m_entryIndex;
    int m_sheetNumber;
    int m_instance = 0;
    int m_nextNet = 1;

    std::vector<CNetNode> m_nodes;
    std::vector<int> m_next;  // node list links
    std::vector<char> m_named;  // node has a name: the naming pass reads these without touching the nodes
    NetSets m_sets;
    std::vector<int> m_setOfNumber;  // net number -> a set holding it once
    CPointIndex m_points;            // point -> set

    NameMap<int> m_powerNames;  // name -> net number
    NameSet m_designators;
    std::vector<CDrawPin*> m_powerPins;  // scratch of AddPlacedSymbol
    std::vector<CDrawLine*> m_wires;  // in list order
    CSegmentIndex m_wireIndex;
    bool m_wiresIndexed = false;
    // Junctions and labels: below kFewQueries each scans all wires.
    std::size_t m_queries = 0;
    static constexpr std::size_t kFewQueries = 16;
};

bool SheetBuilder::AddNamedNode(CNetNode&& node, NameMap<int>& names)
{
    const auto known = names.find(node.name);
    if (known != names.end()) {
        node.net = known->second;
        AddNode(std::move(node));
        return true;
    }
    const wxString name = node.name;
    const int net = AddNode(std::move(node));
    names.emplace(name, net);
    return false;
}

int SheetBuilder::AddNode(CNetNode&& node)
{
    int root;
    if (!node.HasPoint()) {
        root = NewNet();
    } else if (node.net < 0) {
        const int* at = m_points.Find(node.point);
        if (at) {
            root = m_sets.Find(*at);
        } else {
            root = NewNet();
            m_points.Set(node.point, root);
        }
    } else {
        root = RootOfNumber(node.net);
        if (const int* at = m_points.Find(node.point)) {
            if (m_sets.Find(*at) != root)
                root = m_sets.Merge(root, *at, m_next);
        }
        m_points.Set(node.point, root);
    }
    const int number = m_sets.Label(root);
    node.net = number;
    const int index = static_cast<int>(m_nodes.size());
    m_named.push_back(node.name.empty() ? 0 : 1);
    m_nodes.push_back(std::move(node));
    m_next.push_back(-1);
    m_sets.Append(root, index, m_next);
    return number;
}

void SheetBuilder::AddPlacedSymbol(CDrawMethod& symbol)
{
    // The list does not grow again before this symbol's pins are in.
    const wxString& designator =
        m_state.built.placed
            .emplace_back(m_entryIndex, m_sheetNumber - 1, &symbol, CNetList::GetDesignator(symbol, Entry(), false, '_'))
            .designator;
    SymbolDrawingView drawing;
    CDoublePoint extent;
    if (!symbol.GetDrawing(drawing, extent))
        return;
    auto toSheet = [&symbol](const CDoublePoint& p) { return symbol.SymbolToSheet(p); };
    // One walk over the drawing: signal pins join now, hidden power pins wait
    // until the signal pins are in.
    m_powerPins.clear();
    for (CDrawingObject* object : drawing) {
        if (object->GetKind() != KIND_PIN)
            continue;
        auto* pin = static_cast<CDrawPin*>(object);
        if (pin->IsPowerPin()) {
            m_powerPins.push_back(pin);
            continue;
        }
        AddNode(PinNode(pin, pin->GetSheetPosition(toSheet), designator, symbol));
    }
    // A package's hidden power pins join once per sheet, however many of its
    // parts stand there.
    if (m_powerPins.empty() || !m_designators.insert(designator).second)
        return;
    for (CDrawPin* pin : m_powerPins) {
        CNetNode node = PinNode(pin, CDoublePoint(), designator, symbol);
        node.name = pin->GetPinName();
        AddNamedNode(std::move(node), m_powerNames);
    }
}

void SheetBuilder::AddHierarchicalSymbol(CDrawHierarchicalSymbol& symbol)
{
    CNetList::Walk& walk = m_state.walk;
    m_state.built.hierarchical = true;
    if (walk.size() >= static_cast<std::size_t>(CNetList::kMaxWalkEntries)) {
        // Also where a design that contains itself stops.
        if (!m_state.limitReported)
            m_state.report.Add(CNetList::kWalkLimitMessage, MB_OK);
        m_state.limitReported = true;
        return;
    }
    const int instance = m_state.counter++;  // consumed even when the load fails
    auto entry = std::make_unique<CDesignWalkEntry>(instance, walk, m_entryIndex, symbol.FindFieldValue(wxS("Ref"), false));
    const wxString file = symbol.GetFileName();
    m_state.built.files.push_back(file);
    if (!m_state.loader.Load(*entry, file, m_state.report))
        return;
    walk.push_back(std::move(entry));

    SymbolDrawingView drawing;
    CDoublePoint extent;
    if (!symbol.GetDrawing(drawing, extent))
        return;
    const wxString designator = CNetList::GetDesignator(symbol, Entry(), false, '_');
    auto toSheet = [&symbol](const CDoublePoint& p) { return symbol.SymbolToSheet(p); };
    for (CDrawingObject* object : drawing) {
        if (object->GetKind() != KIND_PIN)
            continue;
        auto* pin = static_cast<CDrawPin*>(object);
        CNetNode node = PinNode(pin, pin->GetSheetPosition(toSheet), designator, symbol);
        node.instance = instance;
        node.name = pin->GetPinName();
        AddNode(std::move(node));
    }
}

void SheetBuilder::AddPower(CDrawPower& power)
{
    CNetNode node = Node(&power, power.a);
    node.name = CNetList::GetPowerNetName(power);
    AddNamedNode(std::move(node), m_powerNames);
}

void SheetBuilder::WiresNear(const CDoublePoint& p, std::vector<int>& out)
{
    if (m_queries <= kFewQueries) {
        out.resize(m_wires.size());
        std::iota(out.begin(), out.end(), 0);
        return;
    }
    if (!m_wiresIndexed) {
        m_wiresIndexed = true;
        for (std::size_t i = 0; i < m_wires.size(); ++i)
            m_wireIndex.Add(static_cast<int>(i), m_wires[i]->a, m_wires[i]->b);
        m_wireIndex.Finish();
    }
    m_wireIndex.Candidates(p, out);
}

void SheetBuilder::JoinJunctionsOnWires(const std::vector<CDrawingObject*>& junctions)
{
    if (junctions.empty() || m_wires.empty())
        return;
    std::vector<int> candidates;
    for (CDrawingObject* junction : junctions) {
        const CDoublePoint p = junction->a;
        const int* at = m_points.Find(p);
        if (!at)
            continue;
        int net = m_sets.Label(m_sets.Find(*at));
        WiresNear(p, candidates);
        for (const int i : candidates) {
            const CDrawLine* wire = m_wires[static_cast<std::size_t>(i)];
            double t = 0;
            if (p == wire->a || p == wire->b || !CLineUtils(wire->a, wire->b).PointOnSegment(p.x, p.y, t))
                continue;
            CNetNode node = Node(nullptr, wire->a);
            node.net = net;
            net = AddNode(std::move(node));
        }
    }
}

void SheetBuilder::AddLabels(const std::vector<CDrawLabel*>& labels, std::vector<wxString>& labelAliases)
{
    if (labels.empty())
        return;
    NameMap<int> texts;
    wxString repeated;
    std::vector<int> candidates;
    for (CDrawLabel* label : labels) {
        CDoublePoint p = label->GetPinPoint();
        WiresNear(p, candidates);
        for (const int i : candidates) {
            CDrawLine* wire = m_wires[static_cast<std::size_t>(i)];
            if (wire->IntersectsRect(p.x, p.x, p.y, p.y)) {
                p = wire->a;
                break;
            }
        }
        CNetNode node = Node(label, p);
        node.name = label->GetText();
        labelAliases.push_back(node.GetAlias());
        const wxString text = node.name;
        if (AddNamedNode(std::move(node), texts))
            repeated << text << wxS(" ");
    }
    if (!repeated.empty())
        m_state.report.AddText(CNetList::kRepeatedLabelsText + repeated, MB_OK);
}

void SheetBuilder::Process(CTavrinDoc& sheet, std::vector<wxString>& labelAliases)
{
    // Wires give two nodes, symbols one per pin: enough room that the nodes
    // (costly to move) are seldom moved while the sheet is read.
    const std::size_t count = sheet.GetObjectCount();
    m_nodes.reserve(count * 3);
    m_next.reserve(count * 3);
    m_named.reserve(count * 3);
    m_points.Reserve(count * 2);
    std::vector<CDrawingObject*> junctions;
    std::vector<CDrawLabel*> labels;
    for (CDrawingObject* object : sheet.GetObjects()) {
        switch (object->GetKind()) {
        case KIND_NOCONNECT:
            AddNode(Node(object, object->a));
            break;
        case KIND_JUNCTION:
            AddNode(Node(object, object->a));
            junctions.push_back(object);
            break;
        case KIND_WIRE: {
            auto* wire = dynamic_cast<CDrawLine*>(object);
            CNetNode first = Node(object, object->a);
            CNetNode second = Node(object, object->b);
            second.net = AddNode(std::move(first));
            AddNode(std::move(second));
            if (wire)
                m_wires.push_back(wire);
            break;
        }
        case KIND_POWER:
            if (auto* power = dynamic_cast<CDrawPower*>(object))
                AddPower(*power);
            break;
        case KIND_SYMBOL:
            if (auto* symbol = dynamic_cast<CDrawMethod*>(object))
                AddPlacedSymbol(*symbol);
            break;
        case KIND_HIERARCHICAL_SYMBOL:
            if (auto* symbol = dynamic_cast<CDrawHierarchicalSymbol*>(object))
                AddHierarchicalSymbol(*symbol);
            break;
        case KIND_LABEL:
            if (auto* label = dynamic_cast<CDrawLabel*>(object))
                labels.push_back(label);
            break;
        default:
            break;
        }
    }
    m_queries = junctions.size() + labels.size();
    JoinJunctionsOnWires(junctions);
    AddLabels(labels, labelAliases);
    m_points.Clear();
}

void SheetBuilder::TakeNets(CNetList::SheetNets& out)
{
    std::vector<int> roots;
    for (int id = 0; id < m_sets.Count(); ++id)
        if (m_sets.IsRoot(id) && m_sets.Head(id) >= 0)
            roots.push_back(id);
    std::sort(roots.begin(), roots.end(), [&](int x, int y) { return m_sets.Label(x) < m_sets.Label(y); });
    out.nets.reserve(roots.size());
    for (const int root : roots) {
        CNetList::SheetNets::Net net;
        net.number = m_sets.Label(root);
        net.head = m_sets.Head(root);
        out.nets.push_back(net);
    }
    out.nodes.swap(m_nodes);
    out.next.swap(m_next);
    out.named.swap(m_named);
}

}  // namespace

namespace {

const CDesignWalkEntry* FindEntryIn(const CNetList::Walk& walk, int instance)
{
    // Instance numbers grow along the walk (failed loads leave gaps).
    const auto it = std::lower_bound(walk.begin(), walk.end(), instance,
                                     [](const std::unique_ptr<CDesignWalkEntry>& e, int n) { return e->GetInstance() < n; });
    return it != walk.end() && (*it)->GetInstance() == instance ? it->get() : nullptr;
}

const std::shared_ptr<const CNetList::Built>& NothingBuilt()
{
    static const std::shared_ptr<const CNetList::Built> none = std::make_shared<const CNetList::Built>();
    return none;
}

}  // namespace

CNetList::CNetList() : m_built(NothingBuilt()) {}

CNetList::~CNetList() = default;

CNetList::CNetList(CNetList&& other) noexcept { *this = std::move(other); }

CNetList& CNetList::operator=(CNetList&& other) noexcept
{
    m_flatten = other.m_flatten;
    m_sheetPrefix = other.m_sheetPrefix;
    m_instancePrefix = other.m_instancePrefix;
    m_reused = other.m_reused;
    m_built = other.m_built;  // shared: never left null
    return *this;
}

const CDesignWalkEntry* CNetList::FindEntry(int instance) const { return FindEntryIn(m_built->walk, instance); }

void CNetList::Build(CTavrinMultiDoc& design)
{
    // The state is read before the build: an edit the build itself caused
    // could not be told from one made later.
    CNetListCache& cache = CNetListCache::Of(design);
    CNetListCache::Key key = CNetListCache::KeyOf(design);
    auto built = std::make_shared<Built>();
    built->flatten = m_flatten;
    built->walk.push_back(std::make_unique<CDesignWalkEntry>(0, &design));
    WalkState state{*built, built->walk, 1, built->report, false, {}};

    std::vector<SheetNets> sheets;
    // Entries appended while walking are visited in turn (breadth first).
    for (std::size_t i = 0; i < built->walk.size(); ++i) {
        CTavrinMultiDoc* document = built->walk[i]->GetDocument();
        const int count = document ? document->GetSheetCount() : 0;
        for (int j = 0; j < count; ++j) {
            CTavrinDoc* sheet = document->GetSheet(j);
            sheets.emplace_back();
            if (!sheet)
                continue;
            SheetBuilder builder(state, static_cast<int>(i), j);
            builder.Process(*sheet, built->labelAliases);
            builder.TakeNets(sheets.back());
        }
        if (!m_flatten)
            break;
    }
    AssignNetNames(*built, sheets);
    m_built = built;
    m_reused = false;
    cache.Keep(std::move(key), m_built);
}

void CNetList::BuildOrReuse(CTavrinMultiDoc& design)
{
    CNetListCache& cache = CNetListCache::Of(design);
    if (std::shared_ptr<const Built> kept = cache.Find(CNetListCache::KeyOf(design), m_flatten)) {
        m_built = std::move(kept);
        m_reused = true;
        cache.Stamp(m_built);
        return;
    }
    Build(design);
}

void CNetList::Built::StampWires() const
{
    for (const auto& [number, nodes] : nets)
        for (const CNetNode& node : nodes)
            if (node.object && node.object->GetKind() == KIND_WIRE)
                if (auto* wire = dynamic_cast<CDrawLine*>(node.object))
                    wire->SetNetNumber(number);
}

void CNetList::AssignNetNames(Built& built, std::vector<SheetNets>& sheets)
{
    NetMap& nets = built.nets;
    nets.clear();
    int nextNet = 1;
    NetSets groups;  // a group's label is its global number
    NameMap<int> aliases;  // alias -> group
    wxString instanceAlias;

    // Pass 1: named nets meet in groups by their aliases.
    for (SheetNets& sheet : sheets) {
        for (SheetNets::Net& net : sheet.nets) {
            int group = -1;
            for (int i = net.head; i >= 0; i = sheet.next[static_cast<std::size_t>(i)]) {
                if (!sheet.named[static_cast<std::size_t>(i)])
                    continue;
                const CNetNode& node = sheet.nodes[static_cast<std::size_t>(i)];
                // The top design's aliases are the names themselves: no copy.
                if (node.instance != 0)
                    instanceAlias = node.GetAlias();
                const wxString& alias = node.instance != 0 ? instanceAlias : node.name;
                const auto known = aliases.find(alias);
                if (known != aliases.end()) {
                    if (net.firstGroup < 0)
                        net.firstGroup = known->second;
                    if (group < 0) {
                        group = groups.Find(known->second);
                    } else {
                        std::vector<int> unused;
                        group = groups.Merge(group, known->second, unused);
                    }
                } else {
                    if (group < 0)
                        group = groups.Make(nextNet++);
                    aliases.emplace(alias, group);
                    if (net.firstGroup < 0)
                        net.firstGroup = group;
                }
            }
        }
    }

    // Passes 2 and 3: numbers (named groups first, then the unnamed nets in
    // walk, sheet and local order), and the nodes gathered under them. While
    // a node is at hand its wire learns the net's number and the node is
    // weighed as the net's name: the lowest instance wins; within one
    // instance the later node, except that a label never replaces a power
    // name.
    enum { NONE, LABEL, POWER };
    struct NameChoice {
        int best = 99999999;
        int choice = NONE;
        std::size_t chosen = 0;  // index in the global net, when choice != NONE
    };
    std::vector<NameChoice> choices;
    std::vector<int> slotOfNumber;  // net number -> its place in nets, -1: none yet
    std::size_t sheetNets = 0;
    for (const SheetNets& sheet : sheets)
        sheetNets += sheet.nets.size();
    nets.reserve(sheetNets);
    for (SheetNets& sheet : sheets) {
        for (const SheetNets::Net& net : sheet.nets) {
            const int number = net.firstGroup >= 0 ? groups.Label(groups.Find(net.firstGroup)) : nextNet++;
            if (slotOfNumber.size() <= static_cast<std::size_t>(number))
                slotOfNumber.resize(static_cast<std::size_t>(number) + 1, -1);
            int& slot = slotOfNumber[static_cast<std::size_t>(number)];
            if (slot < 0) {
                slot = static_cast<int>(nets.size());
                nets.emplace_back(number, std::vector<CNetNode>());
            }
            std::vector<CNetNode>& global = nets[static_cast<std::size_t>(slot)].second;
            // Most nets lie on one sheet: their vector is allocated once. A
            // net met again grows as usual.
            if (global.empty()) {
                std::size_t count = 0;
                for (int i = net.head; i >= 0; i = sheet.next[static_cast<std::size_t>(i)])
                    ++count;
                global.reserve(count);
            }
            if (choices.size() <= static_cast<std::size_t>(number))
                choices.resize(static_cast<std::size_t>(number) + 1);
            NameChoice& weighed = choices[static_cast<std::size_t>(number)];
            for (int i = net.head; i >= 0; i = sheet.next[static_cast<std::size_t>(i)]) {
                global.push_back(std::move(sheet.nodes[static_cast<std::size_t>(i)]));
                CNetNode& node = global.back();
                node.net = number;
                if (!node.object)
                    continue;
                const int kind = node.object->GetKind();
                // Wires show the number of their net.
                if (kind == KIND_WIRE) {
                    if (auto* wire = dynamic_cast<CDrawLine*>(node.object))
                        wire->SetNetNumber(number);
                    continue;
                }
                // A hidden power pin names its net like a power object: a
                // package's supply inside a sub-design instance forms a net of
                // its own that still carries the supply's name.
                const bool power = node.IsPowerKind(kind);
                if (kind == KIND_LABEL && node.instance <= weighed.best && weighed.choice != POWER) {
                    weighed.chosen = global.size() - 1;
                    weighed.choice = LABEL;
                    weighed.best = node.instance;
                } else if (power && node.instance <= weighed.best) {
                    weighed.chosen = global.size() - 1;
                    weighed.choice = POWER;
                    weighed.best = node.instance;
                }
            }
        }
        sheet.nodes.clear();
        sheet.nodes.shrink_to_fit();
        sheet.next.clear();
        sheet.next.shrink_to_fit();
    }
    sheets.clear();
    // Named groups took their numbers before the unnamed nets met later.
    std::sort(nets.begin(), nets.end(), [](const auto& x, const auto& y) { return x.first < y.first; });

    // Pass 4: the names weighed above.
    std::vector<wxString>& netNames = built.netNames;
    netNames.clear();
    netNames.resize(nets.empty() ? 0 : static_cast<std::size_t>(nets.rbegin()->first) + 1);
    for (auto& [number, nodes] : nets) {
        const NameChoice& weighed = choices[static_cast<std::size_t>(number)];
        const int choice = weighed.choice;
        const CNetNode* chosen = choice != NONE ? &nodes[weighed.chosen] : nullptr;
        wxString& name = netNames[static_cast<std::size_t>(number)];
        if (!chosen) {
            netlist::AppendInteger(name, number);
        } else if (choice == POWER || chosen->instance == 0) {
            name = chosen->name;
        } else {
            const CDesignWalkEntry* entry = FindEntryIn(built.walk, chosen->instance);
            name = (entry ? GetHierarchyPrefix(*entry, true, '_') : wxString()) + chosen->name;
        }
    }
}

const std::vector<CNetNode>* CNetList::FindNet(int net) const
{
    const NetMap& nets = m_built->nets;
    const auto at = std::lower_bound(nets.begin(), nets.end(), net,
                                     [](const auto& entry, int number) { return entry.first < number; });
    return at != nets.end() && at->first == net ? &at->second : nullptr;
}

const wxString& CNetList::GetNetName(int net) const
{
    static const wxString none;
    const std::vector<wxString>& names = m_built->netNames;
    return net >= 0 && static_cast<std::size_t>(net) < names.size() ? names[static_cast<std::size_t>(net)] : none;
}
