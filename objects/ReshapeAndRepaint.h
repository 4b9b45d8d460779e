#pragma once
// A change to what an object's box is worked out from (its text, font, direction,
// anchor): the old box is repainted, the change made, the box worked out again and
// the new box repainted, so that neither the old nor the new place is left stale.
#include <utility>

template <class Object, class Change>
void ReshapeAndRepaint(Object& object, Change&& change)
{
    object.Invalidate(1);
    std::forward<Change>(change)();
    object.RecalcBox();
    object.Invalidate(1);
}
