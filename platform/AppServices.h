#pragma once
// Small services of the application that the model and the dialogs share.
#include <wx/string.h>

// The text itself when it has at most maxChars characters; otherwise its head,
// "..." and its tail, together exactly maxChars characters (a shorter part of
// "..." when maxChars is below 4, the empty text when it is 0 or less).
wxString ShortenWithEllipsis(const wxString& text, int maxChars);

// "Версия 4.12.00": major, minor and build of the program.
wxString GetVersionText();

// The folder of the running executable, ending in "/"; empty when it cannot be found.
wxString GetExeFolder();
// The full path of the running executable; empty when it cannot be found.
wxString GetExePath();

// The platform supports user-defined dash patterns and the other features the
// program once tested the operating system family for; always true here.
bool IsWindowsNT();
