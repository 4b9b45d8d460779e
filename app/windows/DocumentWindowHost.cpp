/*
 * Walks up from a window through its parents, the window itself first, and returns the first one
 * that is a CDocumentWindowHost.
 */
#include "app/windows/DocumentWindowHost.h"

#include <wx/window.h>

CDocumentWindowHost* CDocumentWindowHost::Of(wxWindow* window)
{
    for (wxWindow* w = window; w; w = w->GetParent())
        if (auto* host = dynamic_cast<CDocumentWindowHost*>(w))
            return host;
    return nullptr;
}
