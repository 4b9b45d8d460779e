#pragma once
// A change to where an object stands or what its box is worked out from (its
// text, font, direction, anchor): the old place is repainted, the change made
// and the new place repainted, so that neither is left stale.
#include <utility>

// The change moves the object or sets its box itself (a tool following the mouse).
template <class Object, class Change>
void MoveAndRepaint(Object& object, Change&& change)
{
    object.Invalidate(1);
    std::forward<Change>(change)();
    object.Invalidate(1);
}

// The box is worked out again after the change.
template <class Object, class Change>
void ReshapeAndRepaint(Object& object, Change&& change)
{
    MoveAndRepaint(object, [&] {
        std::forward<Change>(change)();
        object.RecalcBox();
    });
}
