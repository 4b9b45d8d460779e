// Drawing of a sheet's title block and zone frame, in design units (y grows
// downward). Used for the screen, printouts and exported pictures alike.
#include "model/Context.h"
#include "model/DesignDetails.h"
#include "model/DesignOptions.h"
#include "platform/StringTable.h"

#include <utility>

namespace {

// Margin between the sheet edge and the inner line of the zone frame.
constexpr double kFrame = 17.0;

// Each segment gets its own MoveTo, so no line depends on where earlier drawing left the context's
// current point.
void Line(CContext& dc, double x1, double y1, double x2, double y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

// Outline only: the frame and the block must not cover what lies beneath.
void Box(CContext& dc, double left, double top, double right, double bottom)
{
    Line(dc, left, top, right, top);
    Line(dc, right, top, right, bottom);
    Line(dc, right, bottom, left, bottom);
    Line(dc, left, bottom, left, top);
}

// Box draws with lines, not Rectangle, so the null brush keeps any later filled shape from
// covering the sheet. Transparent background keeps labels from blanking the frame lines they sit
// next to.
void PrepareSolidBlack(CContext& dc)
{
    dc.SelectPen(0, 1, 0x000000, PAINT_NORMAL);
    dc.SelectNullBrush();
    dc.SetTextColor(0x000000);
    dc.SetROP2(R2_COPYPEN);
    dc.SetBkMode(TRANSPARENT);
}

}  // namespace

// Draws the title block in the lower right corner, then the zone frame along the sheet edges. The
// pen, brush and font stay selected afterwards; only the text alignment is put back.
void CDesignDetails::Draw(CContext& dc, CDesignOptions& options, const wxString& designPath) const
{
    const double W = m_width;
    const double H = m_height;
    PrepareSolidBlack(dc);
    // Read from the device itself so that the caller's alignment can be restored at the end.
    const int oldAlign = dc.GetDC()->GetTextAlign();

    if (m_showTitleBlock) {
        dc.SelectFont(options.GetLogFont(0), 3);

        // The block is 400 wide and 108 high. On A4 landscape (1485 x 1050) it spans x 1083..1483
        // and y 940..1048. With the frame shifted by 15 it spans 1068..1468 and 925..1033, where
        // 1468 = W - kFrame.
        double ax = W - 402, ay = H - 110;
        double bx = W - 2, by = H - 2;
        if (m_showRulers) {
            // The block's lower right corner sits on the frame's inner corner.
            ax -= 15;
            ay -= 15;
            bx -= 15;
            by -= 15;
        }
        // Six rows of 18 fill the 108 height; d insets each text half a row from its divider.
        const double h = 18;
        const double d = h / 2;
        const double w = bx - ax;
        // With w = 400 the dividers fall at ax + 80, ax + 200 and ax + 280.
        const double x1 = ax + w / 5;
        const double x2 = ax + w / 2;
        const double x3 = x2 + w / 5;

        Box(dc, ax, ay, bx, by);
        // No line at row 1, so the title has the top two rows to itself.
        for (int row = 2; row <= 5; ++row)
            Line(dc, ax, ay + row * h, bx, ay + row * h);
        // x1 runs from row 2 down, but x2 and x3 start a row lower. This leaves the path row
        // undivided from x1 to the right edge.
        Line(dc, x1, ay + 2 * h, x1, ay + 6 * h);
        Line(dc, x2, ay + 3 * h, x2, ay + 6 * h);
        Line(dc, x3, ay + 3 * h, x3, ay + 6 * h);

        // Bottom alignment on a row's lower divider puts each text inside the row above that
        // divider.
        dc.SetTextAlign(TA_BOTTOM | TA_LEFT);
        dc.TextOut(x1 + d, ay + 2 * h, pelmar::LoadResourceString(2775));
        dc.TextOut(ax + d, ay + 3 * h, pelmar::LoadResourceString(2776));
        dc.TextOut(ax + d, ay + 4 * h, pelmar::LoadResourceString(2777));
        dc.TextOut(x2 + d, ay + 4 * h, pelmar::LoadResourceString(2778));
        dc.TextOut(ax + d, ay + 5 * h, pelmar::LoadResourceString(2779));
        dc.TextOut(x2 + d, ay + 5 * h, pelmar::LoadResourceString(2780));
        dc.TextOut(ax + d, ay + 6 * h, pelmar::LoadResourceString(2781));
        dc.TextOut(x2 + d, ay + 6 * h, pelmar::LoadResourceString(2782));

        dc.SetTextAlign(TA_BOTTOM | TA_CENTER);
        dc.TextOut(x2, ay + h, m_title);

        dc.SetTextAlign(TA_BOTTOM | TA_LEFT);
        dc.TextOut(x1 + d, ay + 3 * h, ShortenPath(designPath));
        dc.TextOut(x1 + d, ay + 4 * h, m_author);
        dc.TextOut(x3 + d, ay + 4 * h, m_organisation);
        dc.TextOut(x3 + d, ay + 5 * h, m_revision);
        dc.TextOut(x1 + d, ay + 5 * h, m_docNumber);
        dc.TextOut(x1 + d, ay + 6 * h, m_date);
        dc.TextOut(x3 + d, ay + 6 * h, m_sheets);
    }

    if (m_showRulers) {
        const double right = W - 2, bottom = H - 2;
        Box(dc, 0, 0, right, bottom);
        Box(dc, kFrame, kFrame, W - kFrame, H - kFrame);
        // Diagonals join each outer corner to the matching inner corner of the frame.
        Line(dc, 0, 0, kFrame, kFrame);
        Line(dc, right, 0, W - kFrame, kFrame);
        Line(dc, right, bottom, W - kFrame, H - kFrame);
        Line(dc, 0, bottom, kFrame, H - kFrame);

        dc.SetTextAlign(TA_BOTTOM | TA_CENTER);
        int n = m_horizZones;
        int m = m_vertZones;
        // A portrait sheet keeps the larger count along its longer sides.
        if (IsPortrait() && n > m)
            std::swap(n, m);

        const LOGFONT font = options.GetLogFont(2);
        dc.SelectFont(font, 3);
        // The guard keeps zw from dividing by zero; the setters already keep counts in 1..26.
        if (n > 0) {
            // Zones run from 0 to right (W - 2) and are numbered n down to 1 from left to right.
            // With n = 5 and right = 1483, zw = 296.6, and label "5" is centred at 148.3.
            const double zw = right / n;
            for (int i = 0; i < n; ++i) {
                const double x = i * zw;
                const wxString label = wxString::Format(wxS("%d"), n - i);
                Line(dc, x, 0, x, kFrame);
                dc.TextOut(x + zw / 2, 16, label);
                Line(dc, x, bottom, x, H - kFrame);
                dc.TextOut(x + zw / 2, bottom, label);
            }
        }

        // Uses the same font record as the numbers, with direction 0 instead of 3.
        dc.SelectFont(font, 0);
        if (m > 0) {
            const double zh = bottom / m;
            for (int j = 0; j < m; ++j) {
                const double y = j * zh;
                // Letters run from the top: with m = 4 they are D, C, B, A.
                const wxString label(static_cast<wxChar>(64 + m - j));
                Line(dc, 0, y, kFrame, y);
                dc.TextOut(15, y + zh / 2, label);
                Line(dc, right, y, W - kFrame, y);
                dc.TextOut(W - 3, y + zh / 2, label);
            }
        }
    }
    // Restores the alignment saved on entry.
    dc.SetTextAlign(oldAlign);
}
