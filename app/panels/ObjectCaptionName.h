#pragma once
// The name the property window's caption gives an attached object: a placed
// symbol, a sub-circuit symbol and the shapes whose own name is already in the
// interface's language keep their name; every other kind has a name of its own
// in the string table, since the names objects answer for lists and reports are
// fixed words of the files and reports.
#include <wx/string.h>

class CDrawingObject;

wxString ObjectCaptionName(const CDrawingObject& object);
