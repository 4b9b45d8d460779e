#include "app/widgets/ResourceCursors.h"

#include <wx/bmpbndl.h>
#include <wx/module.h>
#include <wx/settings.h>

#include <algorithm>
#include <map>

#include "res/Cursors.h"

namespace pelmar {

namespace {

// The cursors made so far. They hold display resources, so they are let go
// when wx shuts down rather than by a static destructor after it.
std::map<int, wxCursor>& Made()
{
    static std::map<int, wxCursor> made;
    return made;
}

class ResourceCursorsModule : public wxModule {
public:
    bool OnInit() override { return true; }
    void OnExit() override { Made().clear(); }

private:
    wxDECLARE_DYNAMIC_CLASS(ResourceCursorsModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(ResourceCursorsModule, wxModule);

bool HasOpaquePixel(const wxImage& image)
{
    const unsigned char* alpha = image.GetAlpha();
    if (!alpha)
        return true;
    const long count = static_cast<long>(image.GetWidth()) * image.GetHeight();
    return std::any_of(alpha, alpha + count, [](unsigned char a) { return a != 0; });
}

// The SVG rendering may hand its colours over multiplied by their alpha (a
// half-transparent white arrives grey), while a cursor image is read with
// straight colours. Premultiplied data never has a channel above its alpha;
// when that holds everywhere the colours are divided back out.
void StraightenAlpha(wxImage& image)
{
    unsigned char* alpha = image.GetAlpha();
    unsigned char* rgb = image.GetData();
    if (!alpha || !rgb)
        return;
    const long count = static_cast<long>(image.GetWidth()) * image.GetHeight();
    for (long i = 0; i < count; ++i)
        if (std::max({rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]}) > alpha[i])
            return;
    for (long i = 0; i < count; ++i)
        if (alpha[i] != 0 && alpha[i] != 255)
            for (int c = 0; c < 3; ++c)
                rgb[3 * i + c] = static_cast<unsigned char>((rgb[3 * i + c] * 255 + alpha[i] / 2) / alpha[i]);
}

}  // namespace

int CursorPixelSize()
{
    // Displays that report nothing sensible get the size the drawings are made for.
    const int size = wxSystemSettings::GetMetric(wxSYS_CURSOR_X);
    return size >= 16 && size <= 256 ? size : res::kCursorGrid;
}

wxImage ResourceCursorImage(int resource, int size)
{
    const std::optional<res::CursorDrawing> drawing = res::Cursor(resource);
    if (!drawing || size <= 0)
        return {};
    const wxBitmapBundle bundle = wxBitmapBundle::FromSVG(drawing->svg, wxSize(res::kCursorGrid, res::kCursorGrid));
    if (!bundle.IsOk())
        return {};
    wxImage image = bundle.GetBitmap(wxSize(size, size)).ConvertToImage();
    if (!image.IsOk() || image.GetWidth() != size || image.GetHeight() != size || !HasOpaquePixel(image))
        return {};
    StraightenAlpha(image);
    // The hotspot scales with the drawing, to the pixel it falls in.
    auto scaled = [&](int v) { return std::clamp(v * size / res::kCursorGrid, 0, size - 1); };
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, scaled(drawing->hotX));
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, scaled(drawing->hotY));
    return image;
}

const wxCursor& ResourceCursor(int resource, wxStockCursor fallback)
{
    std::map<int, wxCursor>& made = Made();
    auto it = made.find(resource);
    if (it == made.end()) {
        const wxImage image = ResourceCursorImage(resource, CursorPixelSize());
        wxCursor cursor = image.IsOk() ? wxCursor(image) : wxCursor();
        it = made.emplace(resource, cursor.IsOk() ? cursor : wxCursor(fallback)).first;
    }
    return it->second;
}

}  // namespace pelmar
