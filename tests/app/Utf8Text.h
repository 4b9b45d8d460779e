#pragma once
// Texts written in the tests' own UTF-8 sources, as the toolkit's strings.
#include <wx/string.h>

inline wxString U(const char* text) { return wxString::FromUTF8(text); }
