/*
 * Finds the popup menus through the installed editor services, null when these are of another
 * kind.
 */
#include "app/widgets/PopupMenus.h"

#include "objects/EditorServices.h"

CPopupMenus* CPopupMenus::Installed() { return dynamic_cast<CPopupMenus*>(&CEditorServices::Get()); }
