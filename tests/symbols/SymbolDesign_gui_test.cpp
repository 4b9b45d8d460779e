// A sheet of placed symbols, most wired together and a row of resistors in
// every orientation, painted through the real wx device: every connection
// point of every symbol carries ink, and the picture is kept beside the test
// for a look (symbol_sheet.png).
#include <gtest/gtest.h>

#include <wx/filename.h>

#include "SymbolDesignSupport.h"
#include "model/PaintSupport.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "symbols/DrawMethod.h"

namespace {

// Ink (anything clearly off white: pins end in a light grey connection mark)
// within one pixel of the point.
bool InkNear(const wxImage& image, const CDoublePoint& p)
{
    const int cx = static_cast<int>(p.x + 0.5), cy = static_cast<int>(p.y + 0.5);
    for (int y = cy - 1; y <= cy + 1; ++y)
        for (int x = cx - 1; x <= cx + 1; ++x)
            if (x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() &&
                image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 720)
                return true;
    return false;
}

TEST(SymbolSheetPaint, ConnectionPointsOfEverySymbolCarryInk)
{
    RegisterSymbolsForTests();
    TempFolder folder;
    const wxString path = WriteOrientationDesign(folder.Path());
    ASSERT_FALSE(path.empty());
    TestDesign design;
    ASSERT_EQ(design.LoadDesignFile(path), CTavrinMultiDoc::READ_OK);
    CTavrinDoc* sheet = design.GetSheet(0);
    const wxImage image = PaintOnWhiteBitmap(1485, 1050, [&](CContext& dc) {
        sheet->DrawDetails(dc);
        for (CDrawingObject* object : sheet->GetObjects())
            object->Paint(dc, PAINT_NORMAL);
    });
    EXPECT_TRUE(SavePicture(image, "symbol_sheet"));

    int symbols = 0;
    for (CDrawingObject* object : sheet->GetObjects()) {
        if (!dynamic_cast<CDrawMethod*>(object))
            continue;
        ++symbols;
        object->ForEachConnectionPoint([&](const CDoublePoint& p) {
            EXPECT_TRUE(InkNear(image, p)) << "no ink at (" << p.x << ", " << p.y << ")";
        });
    }
    EXPECT_EQ(symbols, 16);
}

}  // namespace
