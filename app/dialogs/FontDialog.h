#pragma once
// The system font dialog over a stored font description: it starts from the
// font and, on OK, writes the choice back (heights in pixels of the dc's
// screen, 96 dpi without one). Members the dialog does not show stay.
class wxDC;
class wxWindow;
struct LOGFONT;

bool RunFontDialog(wxWindow* owner, wxDC* dc, LOGFONT& font);
