/*
 * Picks the caption name for an object: the block-rotate tool by its dynamic type, then the
 * table's string-table text for its kind, else the object's own name.
 */
#include "app/panels/ObjectCaptionName.h"

#include "objects/DrawBlockRotate.h"
#include "objects/DrawingObject.h"
#include "platform/StringTable.h"

namespace {

struct KindName {
    int kind;
    unsigned id;
};

// String-table ids of the kinds' names.
constexpr KindName kKindNames[] = {
    {KIND_ERROR, 2701},   {KIND_NOCONNECT, 2702}, {KIND_JUNCTION, 2703}, {KIND_WIRE, 2704},
    {KIND_BUS, 2705},     {KIND_POWER, 2706},     {KIND_BUSENTRY, 2707}, {KIND_PIN, 2708},
    {KIND_ORIGIN, 2709},  {KIND_LINE, 2710},      {KIND_PICTURE, 2711},  {KIND_RULER, 2712},
    {KIND_TEXT, 2713},    {KIND_LABEL, 2714},     {KIND_BUSNAME, 2715},
};

constexpr unsigned kBlockRotateName = 2716;

}  // namespace

wxString ObjectCaptionName(const CDrawingObject& object)
{
    // This is checked before the kind lookup, so the tool gets its own text whatever kind it
    // reports.
    if (dynamic_cast<const CDrawBlockRotate*>(&object))
        return pelmar::ResourceText(kBlockRotateName);
    const int kind = object.GetKind();
    for (const KindName& entry : kKindNames)
        if (entry.kind == kind)
            return pelmar::ResourceText(entry.id);
    // This covers kinds missing from the table, such as symbols and shapes.
    wxString name;
    object.GetName(name);
    return name;
}
