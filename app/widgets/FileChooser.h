#pragma once
// The program's file dialogs, made in one place. GTK matches a dialog's
// patterns case-sensitively, so each pattern of a filter is given in capitals
// too: files named where case does not count (LIB.MDB, CAPS.DSN) show under
// the filter that names their type. A file to write that stands already is
// replaced only when the user agrees.
#include <wx/string.h>

#include "objects/EditorServices.h"

class wxWindow;

// The wildcard a dialog gets for a filter text of "description|patterns"
// pairs: every pattern ("*.dsn") followed by its small and capital forms
// ("*.DSN") where they differ. The descriptions stay as written; the first
// pattern of each filter stays first, since the dialog takes its extension
// for a name typed without one.
wxString CaseBlindWildcard(const wxString& filter);

// Asks for a file as the request says, in the toolkit's dialog over owner.
// A file to write whose name was given without an extension gets the chosen
// filter's (its first pattern's, "*.cir"), else the request's. When the request writes and asks to replace, a chosen file that exists is
// taken only after Yes to "Файл %s уже существует.\nЗаменить его?"; after No
// the dialog comes again on that name. Empty when cancelled.
wxString ChooseFileInDialog(wxWindow* owner, const CEditorServices::FileRequest& request);
