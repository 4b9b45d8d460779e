#pragma once
// Pixel tests: painting into a white bitmap through the real wx device, with the design
// origin at the top-left pixel, counting the ink in the picture, and saving it for a look.
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <algorithm>

#include "model/Context.h"
#include "model/WxDrawDevice.h"

inline void AddPngHandler()
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
}

// A fresh white 24-bit bitmap of the size, painted by paint(context) at the zoom.
template <class PaintFn>
wxImage PaintOnWhiteBitmap(int width, int height, PaintFn&& paint, double zoom = 1.0)
{
    AddPngHandler();
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC memory;
    memory.SelectObject(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    CTransform transform;
    transform.SetZoom(zoom);
    transform.SetOriginXY(0, 0);
    {
        CWxDrawDevice device(memory);
        CContext dc(&device, transform);
        paint(dc);
    }
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

namespace pixel_test {

// A pixel whose three channels sum to less than 3 x darkness.
inline bool Ink(const wxImage& img, int x, int y, int darkness = 200)
{
    return img.GetRed(x, y) + img.GetGreen(x, y) + img.GetBlue(x, y) < 3 * darkness;
}

// Inked pixels in [x0, x1) x [y0, y1), clipped to the picture.
inline int InkIn(const wxImage& img, int x0, int y0, int x1, int y1, int darkness = 200)
{
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(img.GetHeight(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.GetWidth(), x1); ++x)
            n += Ink(img, x, y, darkness);
    return n;
}

}  // namespace pixel_test

// Saves the picture beside the test program as name.png; whether that worked.
inline bool SavePicture(const wxImage& img, const char* name)
{
    AddPngHandler();
    const wxString path = wxFileName::GetCwd() + wxS("/") + wxString::FromUTF8(name) + wxS(".png");
    return img.SaveFile(path, wxBITMAP_TYPE_PNG);
}
