// The names the connectivity gives: power net names, hierarchy prefixes,
// designators and prefixed references.
#include "netlist/NetList.h"
#include "netlist/IntegerText.h"
#include "objects/DrawPower.h"
#include "symbols/DrawMethod.h"

wxString CNetList::GetPowerNetName(const CDrawPower& power)
{
    // The power object gives the default name of its shape itself.
    return power.GetNetName();
}

// Outer first, each component is followed by the separator: A, B and '_' give "A_B_". Otherwise
// the components run inner first and each is preceded by the separator, giving "_B_A".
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
    // A part of the top design, whose path is empty, keeps its bare reference.
    if (entry.GetPath().empty())
        return reference;
    const wxString prefix = GetHierarchyPrefix(entry, outerFirst, separator);
    // Inner first, reference R1 inside A then B becomes "R1_B_A".
    return outerFirst ? prefix + reference : reference + prefix;
}

wxString GetPrefixedReference(const CDrawMethod& symbol, bool sheetPrefix, bool instancePrefix, int instance,
                              int sheetNumber)
{
    // No sheet prefix and no instance prefix to add (instance 0 or prefixes off) leaves the
    // reference unchanged.
    if (!sheetPrefix && (instance == 0 || !instancePrefix))
        return symbol.GetReference();
    wxString reference;
    if (sheetPrefix)
        netlist::AppendInteger(reference, sheetNumber);
    // With both prefixes, sheet 2, instance 3 and reference R1 give "23_R1".
    if (instance != 0 && instancePrefix) {
        netlist::AppendInteger(reference, instance);
        reference << wxS('_');
    }
    reference << symbol.GetReference();
    return reference;
}
