#pragma once
// The editor's message boxes: the libraries pass every message to the handler
// installed here at start (platform/ResourceMessage.h).

// Installs the handler that shows each message as a modal box over the main window.
void InstallMessageBoxes();
