// A node's alias and whether it stands for a supply.
#include "netlist/NetNode.h"
#include "netlist/IntegerText.h"
#include "objects/DrawingObject.h"

// Unnamed nodes give an empty alias, and top-design nodes give their name. Nodes in instance n
// give "h", n, '_' and the name.
wxString CNetNode::GetAlias() const
{
    if (name.empty())
        return wxString();
    if (instance == 0)
        return name;
    wxString alias;
    alias.reserve(name.length() + 8);
    alias << wxS('h');
    netlist::AppendInteger(alias, instance);
    alias << wxS('_') << name;
    return alias;
}

bool CNetNode::IsPower() const
{
    if (!object)
        return false;
    return IsPowerKind(object->GetKind());
}

// A pin counts as a supply only when it has no point and has a name.
bool CNetNode::IsPowerKind(int kind) const
{
    return kind == KIND_POWER || (kind == KIND_PIN && !HasPoint() && !name.empty());
}
