#pragma once
// The selection of a sheet as the clipboard carries it in the design format
// (the XML of a design file of one sheet holding only the selected objects),
// and such bytes pasted back into a sheet. The clipboard itself is the
// caller's: these work on streams, so they run without a display.
#include <wx/string.h>

class CStream;
class CTavrinDoc;

// Writes the header and the selected objects; false, with the reason in
// error, when the writer or the stream failed.
bool WriteSelectionXml(CTavrinDoc& sheet, CStream& stream, wxString* error = nullptr);

// Pastes design bytes as a new step of the history: the objects join the
// sheet as its selection (placed symbols become their drawing on symbol
// sheets) and a block tool carries them with the pointer until a click drops
// them. Bytes that cannot be read change nothing of the sheet: a select tool
// stays current and error holds the reason (empty when the bytes were read
// but held no object).
bool PasteSelectionXml(CTavrinDoc& sheet, CStream& stream, wxString* error = nullptr);
