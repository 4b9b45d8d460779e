#pragma once
// The program's file type on the Linux desktop.
#include <wx/string.h>

// Makes the desktop know the file type: a MIME type for files with the extension
// (under $XDG_DATA_HOME/mime/packages) and a desktop entry that opens them with
// the program and prints them with "-p" (under $XDG_DATA_HOME/applications).
// Each file is written when it is missing, and the entry also when its commands
// name another program or form (the program moved, or an older entry): an entry
// that holds them is left as the user keeps it. The desktop's databases are
// then brought up to date by their tools when installed; failures are quiet.
// True when both files exist afterwards.
bool RegisterFileType(const wxString& extension, const wxString& typeName, const wxString& commandProgram);
