#pragma once
// Binds library names to sheets: installs the sheet's symbol services that
// turn a library name into a placement tool or into loose copies of its
// drawing, and the placed symbol's lookup of a name in the open libraries
// (the legacy records' binding). Each installation fills only its own entries
// and keeps the others already installed.
void InstallSymbolPlacementServices();
