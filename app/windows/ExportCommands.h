#pragma once
// The design window's export commands that write a file and show it: the PCB
// netlist (command 183) and the parts list (command 180). Each selects the
// edit tool, asks its dialog, writes the file, shows what went wrong and
// opens the written file in the text viewer.
class wxString;
class wxWindow;
class CFindingsDisplay;
class CTavrinMultiDoc;

// "Ошибка записи в файл"
inline constexpr unsigned kWriteErrorMessage = 1016;
// "Некорректное обозначение символа"
inline constexpr unsigned kUnnumberedSymbolMessage = 1015;

// The quiet rules check first lists its findings in the run's findings.
void ExportPcbNetlist(CTavrinMultiDoc& design, wxWindow* owner, CFindingsDisplay& findings);
void ExportPartsList(CTavrinMultiDoc& design);

// What the commands do after their dialog (the editor's tests call them
// directly): write the file, show the messages, open the viewer. False when
// the file could not be written.
bool WritePcbNetlistAndShow(CTavrinMultiDoc& design, int format, bool prefix, const wxString& path);
bool WritePartsListAndShow(CTavrinMultiDoc& design, int format, bool allSheets, bool allAttributes, bool sheetPrefixes,
                           bool subDesigns, const wxString& path);
