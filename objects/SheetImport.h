#pragma once
// Bringing objects from elsewhere onto a sheet: the objects of a design stream
// or of a design file the user chooses join the sheet as added objects (undoable)
// and become the selection; a block import tool can then carry them under the
// mouse until a click drops them.
#include <wx/string.h>

#include <functional>

class CFileReport;
class CStream;
class CTavrinDoc;

class CSheetImport {
public:
    explicit CSheetImport(CTavrinDoc& sheet) : m_sheet(sheet) {}

    // Whether the stream reads whole and brings an object, tried on a sheet
    // of its own (what the reader met goes into report); the stream is back
    // where it was. A reader that fails half-way has already taken the
    // options and resources it met, so nothing reads into a real sheet first.
    static bool ReadsWhole(CTavrinDoc& sheet, CStream& stream, CFileReport& report,
                           const wxString& pathFolder = {});

    // Reads a design stream, binary or XML, and adds its objects, the
    // options it brings part of their undo step; false, and the options as
    // they were, when no object was read. Relative file names are read
    // against pathFolder (the folder of the file read; empty: the sheet's
    // design's folder).
    bool FromStream(CStream& stream, const wxString& pathFolder = {});
    // Asks for a design file (chooser returns the path, empty on cancel; the
    // default asks through the editor) and imports it; with startTool the
    // imported objects are then carried.
    bool FromChosenFile(bool startTool, const std::function<wxString()>& chooser);
    // A new block import tool carries the selected objects.
    void CarrySelection();

private:
    CTavrinDoc& m_sheet;
};
