#pragma once
// A byte-array stream that is filled from or handed to the clipboard under a
// private format (the design format "Tavro Design"). The caller opens and closes
// the clipboard; without a display (no GUI running) both transfers fail cleanly.
#include <wx/dataobj.h>

#include "model/StreamMemory.h"

class CStreamClipboard : public CStreamMemory {
public:
    CStreamClipboard() = default;

    // Takes the clipboard data of the format into the array: 1 on success, 0 when
    // the clipboard holds no data of the format (the array is then left empty).
    int GetFromClipboard(const wxDataFormat& format);
    // Adds the array to the (open) clipboard under the format; false on failure.
    bool PutOnClipboard(const wxDataFormat& format);
    // A data object holding a copy of the array under the format, for callers that
    // put several formats on the clipboard at once (caller owns it).
    wxDataObjectSimple* CreateDataObject(const wxDataFormat& format) const;

    // The registered format of design selections.
    static wxDataFormat DesignFormat();
};
