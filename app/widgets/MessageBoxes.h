#pragma once
// The editor's message boxes: the libraries pass every message to the handler
// installed here at start (platform/ResourceMessage.h).

// Installs the handler that shows each message as a modal box in front of the
// window the user works in (app/widgets/DialogParent.h).
void InstallMessageBoxes();
// Installs the handler of a run without a person at the screen: each message's
// text goes to standard error and the box is answered with its default button
// (the first, or the second with MB_DEFBUTTON2), as pressing Enter would.
void InstallHeadlessMessages();
// The button a box of these flags answers by default (IDOK, IDYES, IDNO, ...).
int DefaultAnswer(long flags);
