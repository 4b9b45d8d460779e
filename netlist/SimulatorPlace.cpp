/*
 * Builds the simulator's folder and program paths from a base folder.
 */
#include "netlist/SimulatorPlace.h"

#include "platform/AppServices.h"

CSimulatorPlace CSimulatorPlace::BesideProgram() { return In(GetExeFolder() + wxS("Mirx1")); }

CSimulatorPlace CSimulatorPlace::In(const wxString& folder) { return {folder, folder + wxS("/Mirx1")}; }
