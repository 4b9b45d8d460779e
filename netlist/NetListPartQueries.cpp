// The answers of the template queries of one part: its attributes, the
// connections of its pins, and the deck's node names.
#include "netlist/NetList.h"
#include "netlist/IntegerText.h"
#include "netlist/NetListPart.h"
#include "symbols/DrawMethod.h"

bool CNetList::GetPartAttribute(int instance, int sheetIndex, const CNetListPart& part, const wxString& name,
                                wxString& value) const
{
    wxString found;
    // The result is built in a local, so value keeps its old text when the attribute is not found.
    if (!AppendPartAttribute(instance, sheetIndex, part, ViewOf(name), found))
        return false;
    value.swap(found);
    return true;
}

bool CNetList::AppendPartAttribute(int instance, int sheetIndex, const CNetListPart& part, TextView name,
                                   wxString& out) const
{
    static const wxString kRefnum = wxS("refnum"), kRef = wxS("ref");
    const CDrawMethod* symbol = part.symbol;
    if (!symbol)
        return false;
    const bool refnum = SameNoCase(name, ViewOf(kRefnum));
    if (refnum || SameNoCase(name, ViewOf(kRef))) {
        const auto& fields = symbol->GetFields();
        static const wxString none;
        // A symbol with no fields reads an empty reference.
        const wxString& reference = fields.empty() ? none : fields.front().value;
        if (refnum) {
            // Parts of the top design without prefixes (nearly all) read the
            // reference in place.
            const bool plain = !m_sheetPrefix && (instance == 0 || !m_instancePrefix);
            const wxString prefixed =
                plain ? wxString()
                      : GetPrefixedReference(*symbol, m_sheetPrefix, m_instancePrefix, instance, sheetIndex + 1);
            const wxString& d = plain ? reference : prefixed;
            std::size_t digit = 0;
            while (digit < d.size() && !(d[digit] >= '0' && d[digit] <= '9'))
                ++digit;
            // Only a single leading non-digit makes refnum give the rest: "R12" gives "12". "IC5"
            // (two letters) and "23_R1" (digit first) fall through to the designator below.
            if (digit == 1) {
                out.append(d.wx_str() + 1, d.length() - 1);
                return true;
            }
        }
        // Both ref and refnum end here. An instance with no walk entry, or one on the top design,
        // gives the plain reference; parts in sub-designs get the inner-first path joined with
        // '_'.
        const CDesignWalkEntry* entry = FindEntry(instance);
        if (!entry || entry->GetPath().empty())
            out += reference;
        else
            out += GetDesignator(*symbol, *entry, false, '_');
        return true;
    }
    const auto& fields = symbol->GetFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Any other name is matched case-insensitively against the field descriptions, and the
        // first match wins.
        if (SameNoCase(ViewOf(fields[i].description), name)) {
            // The first field, the reference, has the part's letter.
            if (i == 0)
                out += symbol->GetFieldText(0);
            else
                out += fields[i].value;
            return true;
        }
    }
    // Nothing was appended to out.
    return false;
}

int CNetList::PinConnectionCount(const CNetListPart& part, TextView pinNumber) const
{
    const CNetListPart::PinNet* pin = part.FindPinNet(pinNumber);
    // -1 marks a pin number the part has no connected entry for, as distinct from 0, a net counted
    // with no symbol pins.
    return pin ? SymbolPinCount(pin->net) : -1;
}

void CNetList::AppendNodeName(wxString& out, int net) const
{
    // A net's given name wins. Otherwise the last named node of the net, searching from the end,
    // supplies the name; failing both, the net number is written.
    if (const wxString& given = GetNetName(net); !given.empty()) {
        out += given;
        return;
    }
    if (const std::vector<CNetNode>* nodes = FindNet(net)) {
        for (auto node = nodes->rbegin(); node != nodes->rend(); ++node) {
            if (!node->name.empty()) {
                out += node->name;
                return;
            }
        }
    }
    netlist::AppendInteger(out, net);
}

const CNetListPart::PinNet* CNetList::FindPin(const CNetListPart& part, TextView pin)
{
    // The text is first taken as a pin number, then as a pin name whose number is looked up. If
    // "VCC" matches no number but a pin named Vcc has number 14, the entry of 14 is returned.
    if (const CNetListPart::PinNet* byNumber = part.FindPinNet(pin))
        return byNumber;
    const wxString* number = part.FindPinNumber(pin);
    return number ? part.FindPinNet(ViewOf(*number)) : nullptr;
}

int CNetList::SymbolPinCount(int net) const
{
    std::vector<int>& counts = m_built->pinCounts;
    const NetMap& nets = m_built->nets;
    // Counts are computed once per build and kept in the build's pinCounts, so every query over
    // that build shares them. The table is sized by the last net key, and only nodes with an owner
    // are counted.
    if (counts.empty() && !nets.empty()) {
        counts.assign(static_cast<std::size_t>(nets.rbegin()->first) + 1, 0);
        for (const auto& [number, nodes] : nets) {
            int& count = counts[static_cast<std::size_t>(number)];
            for (const CNetNode& node : nodes)
                if (node.owner)
                    ++count;
        }
    }
    // A negative or out-of-range net gives 0, as does every net when the build has no nets.
    return net >= 0 && static_cast<std::size_t>(net) < counts.size()
               ? counts[static_cast<std::size_t>(net)]
               : 0;
}
