/*
 * Asks before overwriting: a missing file may be written, an existing one only after Yes.
 */
#include "app/widgets/ReplaceFileQuestion.h"

#include <wx/filename.h>

#include "platform/ResourceMessage.h"

bool MayReplaceFile(const wxString& path)
{
    return !wxFileName::FileExists(path) || ShowResourceMessage(1903, MB_YESNO | MB_ICONEXCLAMATION, path) == IDYES;
}
