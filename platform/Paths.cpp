#include "platform/Paths.h"

namespace pelmar {

wxString NormalizeStoredPath(const wxString& path)
{
    wxString out = path;
    out.Replace("\\", "/");
    return out;
}

}  // namespace pelmar
