// The names the connectivity gives: node aliases, power net names, hierarchy
// prefixes, designators, and the answers of the template queries of one part.
#include "netlist/NetList.h"
#include "netlist/IntegerText.h"
#include "netlist/NetListPart.h"
#include "objects/DrawPower.h"
#include "symbols/DrawMethod.h"

// Gives the node's name made unique across instances of sub-designs.
wxString CNetNode::GetAlias() const
{
    // An unnamed node has no alias.
    if (name.empty())
        return wxString();
    // Nodes of the top design (instance 0) keep their name.
    if (instance == 0)
        return name;
    wxString alias;
    alias.reserve(name.length() + 8);
    // Instance 3 and name CLK give "h3_CLK". The eight reserved characters cover 'h', '_' and a
    // six-digit instance.
    alias << wxS('h');
    netlist::AppendInteger(alias, instance);
    alias << wxS('_') << name;
    return alias;
}

bool CNetNode::IsPower() const
{
    // A node with no drawing object never counts as a supply.
    if (!object)
        return false;
    return IsPowerKind(object->GetKind());
}

bool CNetNode::IsPowerKind(int kind) const
{
    // A power object always counts. A pin counts only when it has no point and carries a name.
    return kind == KIND_POWER || (kind == KIND_PIN && !HasPoint() && !name.empty());
}

wxString CNetList::GetPowerNetName(const CDrawPower& power)
{
    // The power object gives the default name of its shape itself.
    return power.GetNetName();
}

// Outer first, each component gets a trailing separator ("A_B_"); inner first, each gets a leading
// one ("_B_A").
wxString CNetList::GetHierarchyPrefix(const CDesignWalkEntry& entry, bool outerFirst, wxUniChar separator)
{
    const std::vector<wxString> parts = entry.GetPathComponents();
    wxString prefix;
    if (outerFirst) {
        for (const wxString& part : parts)
            prefix << part << separator;
    } else {
        for (auto it = parts.rbegin(); it != parts.rend(); ++it)
            prefix << separator << *it;
    }
    return prefix;
}

wxString CNetList::GetDesignator(const CDrawMethod& symbol, const CDesignWalkEntry& entry, bool outerFirst,
                                 wxUniChar separator)
{
    const wxString reference = symbol.GetReference();
    // An empty path means the top design, where the reference needs no prefix.
    if (entry.GetPath().empty())
        return reference;
    const wxString prefix = GetHierarchyPrefix(entry, outerFirst, separator);
    // Inner first, the prefix goes after the reference: "R1_B_A".
    return outerFirst ? prefix + reference : reference + prefix;
}

wxString GetPrefixedReference(const CDrawMethod& symbol, bool sheetPrefix, bool instancePrefix, int instance,
                              int sheetNumber)
{
    // The reference is returned as it is when no prefix would be added.
    if (!sheetPrefix && (instance == 0 || !instancePrefix))
        return symbol.GetReference();
    wxString reference;
    if (sheetPrefix)
        netlist::AppendInteger(reference, sheetNumber);
    // The instance prefix is written only for a nonzero instance and is closed with '_', after any
    // sheet number.
    if (instance != 0 && instancePrefix) {
        netlist::AppendInteger(reference, instance);
        reference << wxS('_');
    }
    reference << symbol.GetReference();
    return reference;
}

bool CNetList::GetPartAttribute(int instance, int sheetIndex, const CNetListPart& part, const wxString& name,
                                wxString& value) const
{
    static const wxString kRefnum = wxS("refnum"), kRef = wxS("ref");
    const CDrawMethod* symbol = part.symbol;
    if (!symbol)
        return false;
    // An instance with no walk entry is looked at through an entry made from 0 and null.
    const CDesignWalkEntry* entry = FindEntry(instance);
    const CDesignWalkEntry top(0, nullptr);
    if (!entry)
        entry = &top;
    // Names are compared ignoring case, so "RefNum" is treated as refnum.
    if (SameNoCase(name, kRefnum)) {
        const wxString d = GetPrefixedReference(*symbol, m_sheetPrefix, m_instancePrefix, instance, sheetIndex + 1);
        std::size_t digit = 0;
        while (digit < d.size() && !(d[digit] >= '0' && d[digit] <= '9'))
            ++digit;
        // Exactly one leading non-digit gives the text after it ("R12" gives "12"); any other
        // shape gives the inner-first designator joined with '_'.
        if (digit == 1)
            value = d.Mid(1);
        else
            value = GetDesignator(*symbol, *entry, false, '_');
        return true;
    }
    if (SameNoCase(name, kRef)) {
        value = GetDesignator(*symbol, *entry, false, '_');
        return true;
    }
    const auto& fields = symbol->GetFields();
    // Fields are matched by description, the first one winning, and every field's text comes from
    // GetFieldText.
    for (int i = 0; i < symbol->GetFieldCount(); ++i) {
        if (SameNoCase(fields[static_cast<std::size_t>(i)].description, name)) {
            value = symbol->GetFieldText(i);
            return true;
        }
    }
    return false;
}

bool CNetList::GetPinNodeName(const CNetListPart& part, const std::map<int, wxString>& aliases,
                              const std::map<int, wxString>& netNames, const wxString& pinNumber, int& count,
                              wxString& name, int& net) const
{
    // count is zeroed before the lookup; on failure name and net are left untouched.
    count = 0;
    const auto pin = part.pinNets.find(pinNumber);
    if (pin == part.pinNets.end())
        return false;
    net = pin->second;
    name.clear();
    // name is cleared first because AppendNodeName only appends.
    AppendNodeName(name, aliases, netNames, net);
    count = SymbolPinCount(net);
    return true;
}

void CNetList::AppendNodeName(wxString& out, const NetTexts& aliases, const NetTexts& netNames, int net)
{
    // A given net name wins. Next, a non-empty alias gives 'h', the alias and the net number:
    // alias X on net 7 gives "hX7". Otherwise the net number alone is written.
    if (const auto named = netNames.find(net); named != netNames.end()) {
        out += named->second;
    } else if (const auto alias = aliases.find(net); alias != aliases.end() && !alias->second.empty()) {
        out << wxS('h') << alias->second;
        netlist::AppendInteger(out, net);
    } else {
        netlist::AppendInteger(out, net);
    }
}

void CNetList::AppendNodeName(wxString& out, const std::vector<wxString>& aliases,
                              const std::vector<wxString>& netNames, int net)
{
    // A negative or out-of-range net reads an empty text, so such a net falls through to its
    // number.
    const auto at = [net](const std::vector<wxString>& texts) -> const wxString* {
        static const wxString none;
        return net >= 0 && static_cast<std::size_t>(net) < texts.size() ? &texts[static_cast<std::size_t>(net)] : &none;
    };
    if (const wxString& named = *at(netNames); !named.empty()) {
        out += named;
    } else if (const wxString& alias = *at(aliases); !alias.empty()) {
        out << wxS('h') << alias;
        netlist::AppendInteger(out, net);
    } else {
        netlist::AppendInteger(out, net);
    }
}

// Gives the pin's net, or -1 when the text matches neither a connected pin number nor a pin name
// whose number is connected.
int CNetList::FindPinNet(const CNetListPart& part, const wxString& pin)
{
    auto found = part.pinNets.find(pin);
    if (found == part.pinNets.end()) {
        const auto byName = part.pinNumbers.find(pin);
        if (byName == part.pinNumbers.end())
            return -1;
        found = part.pinNets.find(byName->second);
        if (found == part.pinNets.end())
            return -1;
    }
    return found->second;
}

int CNetList::SymbolPinCount(int net) const
{
    std::vector<int>& counts = m_built->pinCounts;
    const NetMap& nets = m_built->nets;
    // The counts are filled on first use and kept in the build. Each slot, up to the last net key,
    // holds the number of owned nodes on that net.
    if (counts.empty() && !nets.empty()) {
        counts.assign(static_cast<std::size_t>(nets.rbegin()->first) + 1, 0);
        for (const auto& [number, nodes] : nets) {
            int& count = counts[static_cast<std::size_t>(number)];
            for (const CNetNode& node : nodes)
                if (node.owner)
                    ++count;
        }
    }
    // A negative or out-of-range net counts 0 pins.
    return net >= 0 && static_cast<std::size_t>(net) < counts.size()
               ? counts[static_cast<std::size_t>(net)]
               : 0;
}

bool CNetList::FindPinNode(const CNetListPart& part, const std::map<int, wxString>& aliases,
                           const std::map<int, wxString>& netNames, const wxString& pin, int& count, wxString& name,
                           int& net) const
{
    // The text is tried as a pin number first, then as a pin name mapped to its number.
    if (GetPinNodeName(part, aliases, netNames, pin, count, name, net))
        return true;
    const auto byName = part.pinNumbers.find(pin);
    if (byName == part.pinNumbers.end())
        return false;
    return GetPinNodeName(part, aliases, netNames, byName->second, count, name, net);
}
