#pragma once
// Start-up of the symbol library: its object families join the factory and
// what lower libraries reach through seams (the sheets' symbol tables,
// placement and symbol replacement for sheets) is installed. The program
// calls it once before opening designs; tests of sheets with symbols call it
// in their set-up. Calling it again does nothing.
class CObjectFactory;

void RegisterSymbolLibrary(CObjectFactory& factory);
