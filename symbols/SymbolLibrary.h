#pragma once
// Start-up of the symbol library: its object families join the factory and
// the services that lower libraries reach through seams (symbol drawings for
// the model's definitions, placement and symbol replacement for sheets) are
// installed. The program calls it once before opening designs; tests of
// sheets with symbols call it in their set-up. Calling it again does nothing.
class CObjectFactory;

void RegisterSymbolLibrary(CObjectFactory& factory);
