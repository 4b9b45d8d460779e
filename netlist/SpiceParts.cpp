/*
 * Finds a package by binary search, so parts must stay sorted by designator text for lookups to
 * succeed.
 */
#include "netlist/SpiceParts.h"

#include <algorithm>

const CNetListPart* CSpiceParts::Find(const wxString& designator) const
{
    const TextView key = ViewOf(designator);
    const auto at = std::lower_bound(parts.begin(), parts.end(), key, [](const CNetListPart& part, TextView d) {
        return ViewOf(*part.designator) < d;
    });
    return at != parts.end() && ViewOf(*at->designator) == key ? &*at : nullptr;
}
