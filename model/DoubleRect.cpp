#include "model/DoubleRect.h"

#include <algorithm>

bool CDoubleRect::Intersects(const CDoubleRect& o) const
{
    CDoubleRect a = *this;
    CDoubleRect b = o;
    a.Normalize();
    b.Normalize();
    // Written as "not separated" with every comparison true for NaN being
    // false, so an unset rectangle intersects nothing.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

CDoubleRect CDoubleRect::Union(const CDoubleRect& o) const
{
    if (!IsValid())
        return CDoubleRect(o).Normalize();
    if (!o.IsValid())
        return CDoubleRect(*this).Normalize();
    CDoubleRect a = *this;
    CDoubleRect b = o;
    a.Normalize();
    b.Normalize();
    return CDoubleRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                       std::max(a.bottom, b.bottom));
}
