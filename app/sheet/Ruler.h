#pragma once
// A ruler along an edge of the sheet view: a 20-pixel strip of ticks and
// numbers in millimetres or inches (after the sheet's units), counted from the
// sheet's origin, with a line marking the mouse position.
#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/window.h>

#include <vector>

class CMultiSheetDoc;

class Ruler : public wxWindow {
public:
    static constexpr int kThickness = 20;
    enum : int { kVertical = 0, kHorizontal = 2 };

    // clientRect is the view's client rectangle.
    Ruler(CMultiSheetDoc* document, int orientation, const wxRect& clientRect, wxWindow* parentView);

    bool IsHorizontal() const { return m_orientation == kHorizontal; }
    // Horizontal: along the top edge; vertical: along the right edge below it.
    void SetPosition(const wxRect& clientRect);
    // The mouse position in the view's client pixels.
    void MoveCursorMark(int x, int y);
    wxPoint GetCursorMark() const { return m_mark; }

    struct Tick {
        int pixel;    // along the ruler (the vertical one: from its own top)
        int length;   // 10 or 5 pixels
        bool numbered;
        int number;

        friend bool operator==(const Tick&, const Tick&) = default;
    };
    // The ticks the ruler shows for its document's current sheet.
    std::vector<Tick> ComputeTicks() const;

private:
    void OnPaint(wxPaintEvent& event);
    void DrawTicks(wxDC& dc, const std::vector<Tick>& ticks);
    wxRect MarkRect(const wxPoint& mark) const;

    CMultiSheetDoc* m_document;
    int m_orientation;
    int m_length = 0;
    wxPoint m_mark;
    wxFont m_font;
    // The ruler without its mark, and the ticks it shows.
    wxBitmap m_picture;
    std::vector<Tick> m_pictureTicks;
};
