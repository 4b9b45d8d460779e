#pragma once
// The drawing support of symbol definitions on the real drawing objects and
// sheets: drawing elements read and written through the sheet's element
// reader and writer, legacy drawings through the installed legacy reader,
// variants built from sheet clones of the objects.

// Installs the support (CSymbolDrawingSupport::Install). The program calls it
// at start with the other registrations of the symbol library; later calls do
// nothing.
void InstallSymbolDrawingSupport();
