// Texts in every direction and framed labels of every style painted through a
// real wx device into a bitmap: ink lies inside the boxes the objects report,
// and the picture is saved for a look.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/PaintSupport.h"
#include "objects/DrawLabel.h"
#include "objects/DrawText.h"
#include "objects/SheetTestSupport.h"

namespace {

using pixel_test::InkIn;

bool Red(const wxImage& img, int x, int y)
{
    return img.GetRed(x, y) > 180 && img.GetGreen(x, y) < 90 && img.GetBlue(x, y) < 90;
}

TEST(TextLabelPaint, TextsAndFramedLabelsOnAWxDevice)
{
    RegisterSheetTestObjects();
    CFakeDesign design;
    CTavrinDoc sheet(&design);
    LOGFONT font = sheet.GetOptions().GetLogFont(0);
    font.lfHeight = -14;
    const short big = sheet.GetOptions().AddFont(font, -1);

    // The picture's mapping: zoom 1, the design origin at the top-left pixel.
    CTransform transform;
    transform.SetZoom(1.0);
    transform.SetOriginXY(0, 0);
    std::vector<std::unique_ptr<CDrawText>> texts;
    std::vector<std::unique_ptr<CDrawLabel>> labels;
    const wxImage img = PaintOnWhiteBitmap(900, 640, [&](CContext& dc) {
        const wxString words[4] = {wxS("Up `R`E`S`E`T"), wxString::FromUTF8("Вниз"), wxS("Left"),
                                   wxString::FromUTF8("Напряжение U1")};
        const CDoublePoint anchors[4] = {{60, 300}, {120, 60}, {420, 80}, {160, 360}};
        for (int d = 0; d < 4; ++d) {
            auto t = std::make_unique<CDrawText>(&sheet, d == 3 ? KIND_BUSNAME : KIND_TEXT);
            t->SetFont(big);
            t->SetText(words[d]);
            t->SetDirection(d);
            t->a = anchors[d];
            t->Paint(dc, PAINT_NORMAL);
            texts.push_back(std::move(t));
        }
        for (int style = 0; style < 4; ++style) {
            for (int d = 0; d < 4; ++d) {
                auto l = std::make_unique<CDrawLabel>(&sheet);
                l->SetFont(big);
                l->SetText(style == 2 ? wxString::FromUTF8("Выход") : wxS("`C`S"));
                l->SetStyle(style);
                l->SetDirection(d);
                l->SetPinPoint(CDoublePoint(520 + 95 * d, 120 + 130 * style));
                l->SetColour(0x00800000);
                l->Paint(dc, PAINT_NORMAL);
                labels.push_back(std::move(l));
            }
        }
    });
    EXPECT_TRUE(SavePicture(img, "text_label_paint"));

    // Every text has ink inside its box, and its box was measured on this device.
    for (const auto& t : texts) {
        const int x0 = static_cast<int>(std::min(t->a.x, t->b.x)), x1 = static_cast<int>(std::max(t->a.x, t->b.x));
        const int y0 = static_cast<int>(std::min(t->a.y, t->b.y)), y1 = static_cast<int>(std::max(t->a.y, t->b.y));
        EXPECT_GT(InkIn(img, x0, y0, x1 + 1, y1 + 1), 20) << t->GetText() << " dir " << t->GetDirection();
        // Nothing of the text lies far outside the box along its length.
        if (t->IsVertical()) {
            EXPECT_EQ(InkIn(img, x0, y0 - 40, x1, y0 - 8), 0) << t->GetText();
        } else if (t->GetKind() == KIND_TEXT) {
            EXPECT_EQ(InkIn(img, x1 + 8, y0, x1 + 40, y1), 0) << t->GetText();
        }
    }
    // Each label shows its red pin square at the pin point and ink in its box.
    for (const auto& l : labels) {
        const CPoint p = transform.DesignToDevice(l->GetPinPoint());
        EXPECT_TRUE(Red(img, p.x - 2, p.y) || Red(img, p.x + 2, p.y)) << "style " << l->GetStyle();
        const int x0 = static_cast<int>(std::min(l->a.x, l->b.x)), x1 = static_cast<int>(std::max(l->a.x, l->b.x));
        const int y0 = static_cast<int>(std::min(l->a.y, l->b.y)), y1 = static_cast<int>(std::max(l->a.y, l->b.y));
        EXPECT_GT(InkIn(img, x0, y0, x1 + 1, y1 + 1), 20) << "style " << l->GetStyle() << " dir " << l->GetDirection();
        if (l->GetStyle() != 0) {
            // The frame's far end lies on the box: the frame is drawn where the box says.
            const bool vertical = l->GetDirection() < 2;
            const int farEdge = l->GetDirection() == 0   ? y1
                              : l->GetDirection() == 1 ? y0
                              : l->GetDirection() == 2 ? x1
                                                       : x0;
            const int ink = vertical ? InkIn(img, x0, farEdge - 1, x1 + 1, farEdge + 2)
                                     : InkIn(img, farEdge - 1, y0, farEdge + 2, y1 + 1);
            EXPECT_GT(ink, 0) << "style " << l->GetStyle() << " dir " << l->GetDirection();
        }
    }
}

}  // namespace
