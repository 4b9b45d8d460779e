// Where the program's README lies. Compiled alone: the build names the source
// tree's README to it (PELMAR_SOURCE_README), for a program run from its build.
#include <wx/filename.h>

#include "app/AppCommands.h"
#include "platform/AppServices.h"

wxString ProgramReadmePath()
{
    const wxString beside = GetExeFolder() + wxS("README.md");
#ifdef PELMAR_SOURCE_README
    if (!wxFileName::FileExists(beside)) {
        const wxString source = wxString::FromUTF8(PELMAR_SOURCE_README);
        if (wxFileName::FileExists(source))
            return source;
    }
#endif
    return beside;
}
