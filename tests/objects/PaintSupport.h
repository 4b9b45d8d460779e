#pragma once
// Painting into a white bitmap through the real wx device, at zoom 1 with the
// design origin at the top-left pixel, for the tests that look at pixels.
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "model/Context.h"
#include "model/WxDrawDevice.h"

template <class PaintFn>
wxImage PaintOnWhiteBitmap(int width, int height, PaintFn&& paint)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC memory;
    memory.SelectObject(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    CTransform transform;
    transform.SetZoom(1.0);
    transform.SetOriginXY(0, 0);
    {
        CWxDrawDevice device(memory);
        CContext dc(&device, transform);
        paint(dc);
    }
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}
