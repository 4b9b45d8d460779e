#pragma once
// Benchmarks that time a command from scratch start each run on a new state
// of the design, as after an edit: the connectivity kept for the old state
// is not used.
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"

namespace bench {

inline void NewDesignState(CTavrinMultiDoc& design)
{
    if (CTavrinDoc* sheet = design.GetSheet(0))
        sheet->NoteChange();
}

}  // namespace bench
