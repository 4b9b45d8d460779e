#pragma once
// One connection point of a net: a pin of a placed or hierarchical symbol, a
// wire end, a junction, a no-connect marker, a power object, a net label or a
// hidden power pin (which has no point and joins its net by name alone).
// Nodes are kept by value in their net's vector; the objects they name belong
// to the sheets (or to the symbol definitions, for pins) and outlive the net
// list. The net's own name is kept once per net by the net list.
#include "model/DoublePoint.h"

#include <wx/string.h>

#include <utility>

class CDrawingObject;
class CDrawMethod;

class CNetNode {
public:
    // A default node: instance -1, net -1, sheet -1, point (0, 0), no object.
    CNetNode() = default;
    // A node made by the connectivity: net -1, empty strings, no owner.
    CNetNode(int instance, int sheet, CDrawingObject* object, const CDoublePoint& point)
        : instance(instance), net(-1), point(point), sheet(sheet), object(object)
    {
    }
    // wxString has no move of its own (a "move" copies the text): nodes move
    // often while nets form, so their texts are swapped instead.
    CNetNode(const CNetNode&) = default;
    CNetNode& operator=(const CNetNode&) = default;
    CNetNode(CNetNode&& other) noexcept { *this = std::move(other); }
    CNetNode& operator=(CNetNode&& other) noexcept
    {
        instance = other.instance;
        name.swap(other.name);
        net = other.net;
        designator.swap(other.designator);
        pinNumber.swap(other.pinNumber);
        point = other.point;
        sheet = other.sheet;
        object = other.object;
        owner = other.owner;
        return *this;
    }

    // The name under which the node joins nets across sheets and instances:
    // empty for an unnamed node, the name in the top design, "h<instance>_<name>"
    // inside a sub-design instance.
    wxString GetAlias() const;
    // The node has a connection point (hidden power pins have none).
    bool HasPoint() const { return point.IsValid(); }
    // A power object or a named hidden power pin: the node names a supply,
    // whose name is the node's own name in every instance.
    bool IsPower() const;
    // IsPower for a node whose object's kind the caller already has.
    bool IsPowerKind(int kind) const;

    // Instance number of the design the node comes from (0: the top design);
    // a hierarchical symbol's pin nodes carry the instance the symbol opens.
    int instance = -1;
    // Own name: a label's text, a power net name, a hidden power pin's or a
    // hierarchical symbol pin's name.
    wxString name;
    // Net number: per sheet while a sheet is processed, global afterwards.
    int net = -1;
    // For pins of symbols: the owner's designator in its instance, and the
    // pin's number.
    wxString designator;
    wxString pinNumber;
    // The connection point; unset for hidden power pins.
    CDoublePoint point{0.0, 0.0};
    // 1-based sheet number within the node's design.
    int sheet = -1;
    // The object that made the node (the pin for symbol pins); null for the
    // join nodes of junctions on wire interiors.
    CDrawingObject* object = nullptr;
    // The symbol whose pin this is; null for every other node.
    CDrawMethod* owner = nullptr;
};
