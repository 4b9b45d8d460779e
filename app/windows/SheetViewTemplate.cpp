/*
 * Sets up the design template over wxDocTemplate, with the "*.dsn" file filter, the "dsn" default
 * extension and "tavro" as both document and view type names.
 */
#include "app/windows/SheetViewTemplate.h"

CSheetViewTemplate::CSheetViewTemplate(wxDocManager* manager, const wxString& description, wxClassInfo* documentClass,
                                       wxClassInfo* viewClass)
    : wxDocTemplate(manager, description, wxS("*.dsn"), wxString(), wxS("dsn"), wxS("tavro"), wxS("tavro"),
                    documentClass, viewClass)
{
}
