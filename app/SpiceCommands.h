#pragma once
// The SPICE commands of the sheet view: the deck file without an analysis,
// the analysis runs that hand their deck to the simulator (a table of command,
// analysis and dialog), and the simulator options sheet.
class CSheetViewTemplate;
class CTavrinView;

// Adds the commands and their update rules to the sheet views the design
// template makes.
void AddSpiceCommands(CSheetViewTemplate& designTemplate);

// The run of one analysis command (its command id) on the view's design:
// numbering when the options ask for it, then the analysis run
// (netlist/SpiceAnalysisRun.h) answered by the analysis's dialog, message
// boxes, the text viewer and the simulator's start. False when no analysis
// has that id.
bool RunAnalysisCommand(CTavrinView& view, int commandId);
// The create-file command: rules check, file choice, deck, both files shown.
void CreateSpiceFile(CTavrinView& view);
// The simulator options sheet on the view's current sheet.
void EditSimulatorOptions(CTavrinView& view);
