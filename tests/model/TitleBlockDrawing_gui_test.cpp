// The title block and zone frame painted through the wx device onto a bitmap.
// The pictures are saved beside the test program (titleblock_*.png) for a look.
#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "model/DesignDetails.h"
#include "model/DesignOptions.h"
#include "model/PaintSupport.h"
#include "model/ProgramKeyTest.h"
#include "model/TavrinRegistry.h"

namespace {

// The block's thin lines and small captions are told from anti-aliased grey by a
// darker threshold than the shared one.
constexpr int kDarkness = 160;

bool DarkInk(const wxImage& img, int x, int y)
{
    return pixel_test::Ink(img, x, y, kDarkness);
}

int DarkInkIn(const wxImage& img, int x0, int y0, int x1, int y1)
{
    return pixel_test::InkIn(img, x0, y0, x1, y1, kDarkness);
}

class TitleBlockPicture : public ProgramKeyTest {
protected:
    void SetUp() override
    {
        wxInitAllImageHandlers();
        ProgramKeyTest::SetUp();
        CTavrinRegistry::WriteStartValues();
        m_options.Init(nullptr);
    }

    // Paints the sheet at the zoom on white and saves it as name.png.
    wxImage Paint(const CDesignDetails& details, double zoom, const char* name)
    {
        const CSize size = details.GetSheetSize();
        const int w = static_cast<int>(size.cx * zoom) + 2, h = static_cast<int>(size.cy * zoom) + 2;
        const wxImage img = PaintOnWhiteBitmap(
            w, h, [&](CContext& dc) { details.Draw(dc, m_options, wxS("/home/user/designs/amplifier.dsn")); }, zoom);
        EXPECT_TRUE(SavePicture(img, name)) << name;
        return img;
    }

    static CDesignDetails Portrait(int w, int h)
    {
        CDesignDetails d;
        d.SetSheetSize(w, h);
        d.SetShowTitleBlock(true);
        d.SetRulers(true, 4, 5);
        d.SetTitle(L"УСИЛИТЕЛЬ МОЩНОСТИ");
        d.SetAuthor(L"Иванов И.И.");
        d.SetOrganisation(L"РТ-21");
        d.SetDocNumber(wxS("7"));
        d.SetRevision(wxS("1.2"));
        d.SetSheets(wxS("1"));
        d.SetDate(L"12 марта 2024");
        return d;
    }

    CDesignOptions m_options;
};

}  // namespace

TEST_F(TitleBlockPicture, PortraitSheetsA4AndA3)
{
    struct Case {
        const char* name;
        int w, h;
        double zoom;
    };
    const Case cases[] = {
        {"titleblock_a4_portrait", 1050, 1485, 1.5},
        {"titleblock_a3_portrait", 1485, 2100, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxImage img = Paint(Portrait(c.w, c.h), c.zoom, c.name);
        auto px = [&](double v) { return static_cast<int>(v * c.zoom + 0.5); };
        const int W = c.w, H = c.h;

        // Frame lines: outer top edge, inner left edge, a corner diagonal.
        EXPECT_TRUE(DarkInk(img, px(W / 2.0), 0) || DarkInk(img, px(W / 2.0), 1));
        EXPECT_GT(DarkInkIn(img, px(17) - 1, px(H / 3.0), px(17) + 2, px(H / 3.0) + 1), 0);
        EXPECT_GT(DarkInkIn(img, px(8) - 1, px(8) - 1, px(8) + 2, px(8) + 2), 0);
        // Between the frame lines, away from ticks and labels, the sheet stays white.
        EXPECT_EQ(DarkInkIn(img, px(100), px(100), px(W - 500.0), px(H - 200.0)), 0);

        // The block: A = (W - 417, H - 125), B = (W - 17, H - 17), h = 18; the
        // column lines x1 = A.x + 80, x2 = A.x + 200. Each row holds text: the
        // title, the drawing kind, and in the first column the four captions.
        const int ax = W - 417, ay = H - 125, bx = W - 17, x1 = ax + 80, x2 = ax + 200;
        EXPECT_GT(DarkInkIn(img, px(x2 - 60), px(ay + 3), px(x2 + 60), px(ay + 16)), 20);
        EXPECT_GT(DarkInkIn(img, px(x1 + 5), px(ay + 21), px(bx - 5), px(ay + 34)), 20);
        for (int row = 2; row < 6; ++row)
            EXPECT_GT(DarkInkIn(img, px(ax + 5), px(ay + row * 18 + 3), px(x1 - 3), px(ay + row * 18 + 16)), 10)
                << "row " << row;
        // The cells' lines: the block's top edge and the column line x2 in row 3.
        EXPECT_GT(DarkInkIn(img, px(ax + 30), px(ay) - 1, px(ax + 31), px(ay) + 2), 0);
        EXPECT_GT(DarkInkIn(img, px(x2) - 1, px(ay + 58), px(x2) + 2, px(ay + 59)), 0);
        // A portrait sheet shows 4 zones across: a tick at a quarter of the width.
        EXPECT_GT(DarkInkIn(img, px((W - 2) / 4.0) - 1, 1, px((W - 2) / 4.0) + 2, px(15)), 0);
    }
}
