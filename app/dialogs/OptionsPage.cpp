/*
 * Makes the titled vertical frame the options pages build their rows in.
 */
#include "app/dialogs/OptionsPage.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

#include "platform/StringTable.h"

wxStaticBoxSizer* NewOptionsFrame(wxWindow* page, unsigned title)
{
    return new wxStaticBoxSizer(wxVERTICAL, page, pelmar::T(title));
}
