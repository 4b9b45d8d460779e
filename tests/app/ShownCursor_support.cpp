#include "ShownCursor.h"

#include <cstdlib>

// Last: Xlib's macros would clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

std::optional<ShownCursor> ReadShownCursor()
{
    // A connection of its own: the cursor is the server's, whoever asks.
    static Display* display = XOpenDisplay(nullptr);
    int event = 0, error = 0;
    if (!display || !XFixesQueryExtension(display, &event, &error))
        return std::nullopt;
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image)
        return std::nullopt;
    ShownCursor shown{image->width, image->height, image->xhot, image->yhot, {}};
    shown.alpha.reserve(static_cast<std::size_t>(image->width) * image->height);
    for (int i = 0; i < image->width * image->height; ++i)
        shown.alpha.push_back(static_cast<unsigned char>(image->pixels[i] >> 24));
    XFree(image);
    return shown;
}

bool DisplayShowsCursor(const wxImage& image)
{
    const std::optional<ShownCursor> shown = ReadShownCursor();
    if (!shown || !image.IsOk() || !image.HasAlpha() || shown->width != image.GetWidth() ||
        shown->height != image.GetHeight() || shown->hotX != image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X) ||
        shown->hotY != image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y))
        return false;
    // The server may round the edges' transparency a little.
    const unsigned char* alpha = image.GetAlpha();
    for (std::size_t i = 0; i < shown->alpha.size(); ++i)
        if (std::abs(shown->alpha[i] - alpha[i]) > 8)
            return false;
    return true;
}
