#pragma once
// Start-up of the symbol library: its object families join the factory and
// what lower libraries ask of it (the sheets' symbol tables, and
// CSheetSymbolServices for placing, copying and replacing symbols) is
// installed. The program calls it once before opening designs; tests of
// sheets with symbols call it in their set-up. Calling it again does nothing.
class CObjectFactory;

void RegisterSymbolLibrary(CObjectFactory& factory);
