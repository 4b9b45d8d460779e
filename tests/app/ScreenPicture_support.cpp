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

namespace {

// The screen's rectangle as the X server holds it, read on the toolkit's own
// connection once the server has carried out everything the toolkit sent
// (what it drew included); an invalid image when that cannot be done.
wxImage ServerPicture(const wxRect& rect);

// What the X server shows of the window's rectangle.
wxImage ImportPicture(wxWindow* window)
{
    const wxRect rect = window->GetScreenRect();
    if (wxImage image = ServerPicture(rect); image.IsOk())
        return image;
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

}  // namespace

wxImage ScreenPicture(wxWindow* window)
{
    window->Refresh();
    window->Update();
    WaitForFrame(*window);
    SettleEvents();
    return ImportPicture(window);
}

wxImage ShownPicture(wxWindow* window)
{
    window->Update();
    WaitForFrame(*window);
    SettleEvents();
    return ImportPicture(window);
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
    const wxImage shown = ShownPicture(window);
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

// Last: Xlib's macros would clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The position of a colour mask's lowest bit and its largest value there.
struct ColourMask {
    explicit ColourMask(unsigned long mask)
    {
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        largest = mask;
    }
    unsigned char Of(unsigned long pixel) const
    {
        return largest ? static_cast<unsigned char>(((pixel >> shift) & largest) * 255 / largest) : 0;
    }
    int shift = 0;
    unsigned long largest = 0;
};

wxImage ServerPicture(const wxRect& rect)
{
    Display* display = wxGetX11Display();
    // A rectangle that leaves the screen is no picture the server can give.
    if (!display || rect.IsEmpty() ||
        !wxRect(0, 0, DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display)))
             .Contains(rect))
        return wxImage();
    XSync(display, False);
    XImage* shown = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y, static_cast<unsigned>(rect.width),
                              static_cast<unsigned>(rect.height), AllPlanes, ZPixmap);
    if (!shown)
        return wxImage();
    const ColourMask red(shown->red_mask), green(shown->green_mask), blue(shown->blue_mask);
    wxImage image(rect.width, rect.height, false);
    unsigned char* out = image.GetData();
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x) {
            const unsigned long pixel = XGetPixel(shown, x, y);
            *out++ = red.Of(pixel);
            *out++ = green.Of(pixel);
            *out++ = blue.Of(pixel);
        }
    XDestroyImage(shown);
    return image;
}

}  // namespace
