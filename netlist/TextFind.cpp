#include "netlist/TextFind.h"

#include <memory>
#include <vector>

#include "netlist/FindingsList.h"
#include "objects/DrawError.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"

int FindTextInDesign(CFindingsList& list, CTavrinMultiDoc& design, const wxString& pattern)
{
    // The objects compare their upper-cased texts with an upper-case pattern;
    // wxString::Upper follows the C library's case mapping of the user's locale.
    const wxString wanted = pattern.Upper();
    list.Close();
    list.Open(&design, false);
    int hits = 0;
    wxString found, name;
    for (int i = 0; i < design.GetSheetCount(); ++i) {
        CTavrinDoc* sheet = design.GetSheet(i);
        if (!sheet)
            continue;
        // Markers are added at the end of the list while it is walked: take
        // the objects as they were before.
        std::vector<CDrawingObject*> objects;
        objects.reserve(sheet->GetObjectCount());
        for (CDrawingObject* object : sheet->GetObjects())
            objects.push_back(object);
        for (CDrawingObject* object : objects) {
            if (object->FindText(found, wanted).empty())
                continue;
            object->GetName(name);
            wxString line = name + wxS(": ") + found;
            if (line.length() > kFindLineLimit)
                line.Truncate(kFindLineLimit);
            sheet->Add(std::make_unique<CDrawError>(sheet, object->a, hits));
            ++hits;
            list.AddLine(line);
        }
    }
    if (hits == 0)
        list.Close();
    return hits;
}
