#include "ScreenPicture.h"

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <cstdlib>
#include <vector>

#include "EditorWindows.h"
#include "app/windows/TavrinView.h"

wxImage ScreenPicture(wxWindow* window)
{
    window->Refresh();
    window->Update();
    FlushEvents(300);
    const wxRect rect = window->GetScreenRect();
    // ImageMagick's import reads the server itself; a screen device context
    // of the toolkit may hand back a picture taken earlier.
    const wxString file = wxFileName::CreateTempFileName(wxS("pelmar-screen")) + wxS(".png");
    const wxString crop = wxString::Format(wxS("%dx%d+%d+%d"), rect.width, rect.height, rect.x, rect.y);
    const wxString args[] = {wxS("import"), wxS("-window"), wxS("root"), wxS("-crop"), crop, wxS("+repage"), file};
    std::vector<const wchar_t*> argv;
    for (const wxString& arg : args)
        argv.push_back(arg.wc_str());
    argv.push_back(nullptr);
    wxImage image;
    if (wxExecute(argv.data(), wxEXEC_SYNC | wxEXEC_NOEVENTS) == 0) {
        wxLogNull quiet;
        wxInitAllImageHandlers();
        image.LoadFile(file, wxBITMAP_TYPE_PNG);
    }
    wxRemoveFile(file);
    wxRemoveFile(file.BeforeLast('.'));
    if (image.IsOk())
        return image;
    wxScreenDC screen;
    wxBitmap bitmap(rect.width, rect.height, 24);
    wxMemoryDC memory(bitmap);
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

wxImage ClientPicture(wxWindow* window)
{
    const wxImage whole = ScreenPicture(window);
    const wxRect client(window->ClientToScreen(wxPoint(0, 0)) - window->GetScreenPosition(), window->GetClientSize());
    if (!whole.IsOk() || !wxRect(whole.GetSize()).Contains(client))
        return whole;
    return whole.GetSubImage(client);
}

long DifferingPixels(const wxImage& a, const wxImage& b, int tolerance)
{
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return -1;
    long count = 0;
    const unsigned char* p = a.GetData();
    const unsigned char* q = b.GetData();
    for (long i = 0, n = long(a.GetWidth()) * a.GetHeight(); i < n; ++i, p += 3, q += 3)
        count += std::abs(p[0] - q[0]) > tolerance || std::abs(p[1] - q[1]) > tolerance ||
                 std::abs(p[2] - q[2]) > tolerance;
    return count;
}

long PixelsOfColour(const wxImage& image, const wxColour& colour, int tolerance)
{
    if (!image.IsOk())
        return 0;
    long count = 0;
    const unsigned char* p = image.GetData();
    for (long i = 0, n = long(image.GetWidth()) * image.GetHeight(); i < n; ++i, p += 3)
        count += std::abs(p[0] - colour.Red()) <= tolerance && std::abs(p[1] - colour.Green()) <= tolerance &&
                 std::abs(p[2] - colour.Blue()) <= tolerance;
    return count;
}

long StaleSheetPixels(CTavrinView& view)
{
    wxWindow* window = view.GetWindow();
    const wxImage shown = ScreenPicture(window);
    // Everything painted anew from the sheet itself.
    view.InvalidateAll();
    window->Update();
    const wxImage fresh = ScreenPicture(window);
    const long stale = DifferingPixels(shown, fresh, 24);
    // Both pictures beside the screenshots, to be looked at.
    wxString folder;
    if (stale != 0 && wxGetEnv(wxS("PELMAR_SCREENSHOTS"), &folder) && !folder.empty()) {
        static int count = 0;
        ++count;
        shown.SaveFile(wxString::Format(wxS("%s/stale-%d-shown.png"), folder, count), wxBITMAP_TYPE_PNG);
        fresh.SaveFile(wxString::Format(wxS("%s/stale-%d-fresh.png"), folder, count), wxBITMAP_TYPE_PNG);
    }
    return stale;
}

wxRect BoxOfColour(const wxImage& image, const wxRect& area, const wxColour& colour, int tolerance)
{
    wxRect box;
    if (!image.IsOk())
        return box;
    const wxRect inside = area.Intersect(wxRect(image.GetSize()));
    for (int y = inside.y; y < inside.GetBottom() + 1; ++y)
        for (int x = inside.x; x < inside.GetRight() + 1; ++x)
            if (std::abs(image.GetRed(x, y) - colour.Red()) <= tolerance &&
                std::abs(image.GetGreen(x, y) - colour.Green()) <= tolerance &&
                std::abs(image.GetBlue(x, y) - colour.Blue()) <= tolerance)
                box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
    return box;
}
