// The symbol preview every window shares (the elements bar, the replace
// dialog, the library window's rows and its printout), painted as each of
// them paints it: an element stored at any of the eight orientations is drawn
// turned as it will be placed, and centred in its area.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>

#include "PreviewLibrary.h"
#include "app/widgets/SymbolPreview.h"
#include "objects/design_support.h"
#include "symbols/LibraryStore.h"
#include "symbols/LibraryStoreNameSet.h"
#include "symbols/OpenLibraries.h"

namespace {

// How a window paints its preview: into which part of a picture of what
// size, over which ground, with its scale limits, its fitted width and its
// pixels per design unit.
struct PreviewWindowCase {
    const char* window;
    wxSize picture;
    wxRect area;
    SymbolPreviewScale limits;
    int fitWidth;
    double unit;
    bool wholePreview;  // PaintSymbolPreview, which lays its own white
};

const PreviewWindowCase kPreviewWindows[] = {
    {"elements bar", {210, 140}, {0, 0, 210, 140}, kChooserBarPreview, 0, 1, true},
    {"replace dialog", {130, 190}, {0, 0, 130, 190}, kReplaceDialogPreview, 0, 1, true},
    // A current row: grey under the picture, which begins after the names.
    {"library row", {900, 300}, {250, 100, 650, 100}, kLibraryRowPreview, 900, 1, false},
    // A printed row at 300 dots to the inch, into a bitmap of its own.
    {"printed row", {2400, 330}, {0, 0, 1620, 330}, kLibraryRowPreview, 2400, 3.125, false},
};

wxImage PaintedPreview(const PreviewWindowCase& window, CLibraryStoreName* name)
{
    wxBitmap bitmap(window.picture, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        if (window.wholePreview) {
            PaintSymbolPreview(dc, window.area.GetSize(), name, window.limits);
        } else {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(wxColour(0xC0, 0xC0, 0xC0)));
            dc.DrawRectangle(window.area);
            PaintSymbolDrawing(dc, window.area, name, window.limits, window.fitWidth, window.unit);
        }
    }
    return bitmap.ConvertToImage();
}

TEST(SymbolPreviewPainting, EveryOrientationIsCentredAndTurnedAsPlacedInEveryWindow)
{
    TempFolder folder;
    const std::string resistor = StarterLibraryDrawing(wxS("R"));
    ASSERT_FALSE(resistor.empty());
    CLibraryStore* library =
        OpenOrientedLibrary(folder.File(wxS("turned")), {{wxS("R"), resistor}, {wxS("L"), kLDrawing}});
    ASSERT_NE(library, nullptr);
    for (const PreviewWindowCase& window : kPreviewWindows)
        for (const wxString drawing : {wxS("R"), wxS("L")})
            for (int orientation = 0; orientation < kOrientationCount; ++orientation) {
                CLibraryStoreNameSet* element = library->FindNameSetByName(OrientedName(drawing, orientation));
                ASSERT_NE(element, nullptr);
                ExpectCentredAndTurned(PaintedPreview(window, element->GetEntry(0)), window.area, drawing,
                                       orientation, wxString::FromUTF8(window.window));
                // A stored element takes its orientation as its drawing is read.
                ASSERT_EQ(element->ORIENTATION, orientation);
            }
    DeleteOpenLibraries();
}

}  // namespace
