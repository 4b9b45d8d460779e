#pragma once
// The paint of every object of a sheet as the view paints it, onto a device
// that records the calls instead of drawing them.
#include <cstddef>

#include "model/Context.h"
#include "model/RecordingDevice.h"
#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"

namespace bench {

// The number of drawing calls recorded (for the benchmark to keep).
inline std::size_t RecordedPaint(CTavrinDoc& sheet, const CTransform& transform)
{
    CRecordingDevice device;
    CContext dc(&device, transform);
    for (CDrawingObject* o : sheet.GetObjects())
        o->Paint(dc, PAINT_NORMAL);
    return device.Records().size();
}

}  // namespace bench
