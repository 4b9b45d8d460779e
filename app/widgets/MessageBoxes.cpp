/*
 * Turns Windows-style message-box flags into a wxMessageDialog, labels its buttons from the
 * program's resources, and maps the dialog's answer back to IDOK and its kin. InstallMessageBoxes
 * registers ShowBox as the message handler. InstallHeadlessMessages registers one that prints each
 * message and answers with DefaultAnswer, which reads the same flag fields.
 */
#include "app/widgets/MessageBoxes.h"

#include <wx/msgdlg.h>

#include <cstdio>

#include "app/widgets/DialogParent.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

namespace {

// The flags keep the Windows message-box values; the answer is one of IDOK ... IDNO.
int ShowBox(const wxString& text, long flags)
{
    long style = 0;
    // The low four bits choose the buttons. A Retry/Cancel box is shown as OK/Cancel, with OK
    // relabelled below.
    switch (flags & 0xF) {
    case MB_OKCANCEL: style = wxOK | wxCANCEL; break;
    case MB_YESNOCANCEL: style = wxYES_NO | wxCANCEL; break;
    case MB_YESNO: style = wxYES_NO; break;
    case MB_RETRYCANCEL: style = wxOK | wxCANCEL; break;
    default: style = wxOK; break;
    }
    // The next four bits choose the icon; any other value shows none.
    switch (flags & 0xF0) {
    case MB_ICONHAND: style |= wxICON_ERROR; break;
    case MB_ICONQUESTION: style |= wxICON_QUESTION; break;
    case MB_ICONEXCLAMATION: style |= wxICON_EXCLAMATION; break;
    case MB_ICONINFORMATION: style |= wxICON_INFORMATION; break;
    default: break;
    }
    if (flags & MB_DEFBUTTON2)
        style |= (style & wxYES_NO) ? wxNO_DEFAULT : wxCANCEL_DEFAULT;
    wxMessageDialog box(DialogParent(), text, pelmar::LoadResourceString(57344),
                        style);
    // The buttons speak the program's language, whatever the system's is.
    const wxString yes = pelmar::ResourceText(2750), no = pelmar::ResourceText(2751);
    const wxString cancel = pelmar::ResourceText(2752);
    switch (flags & 0xF) {
    case MB_OKCANCEL: box.SetOKCancelLabels(wxID_OK, cancel); break;
    case MB_YESNOCANCEL: box.SetYesNoCancelLabels(yes, no, cancel); break;
    case MB_YESNO: box.SetYesNoLabels(yes, no); break;
    case MB_RETRYCANCEL: box.SetOKCancelLabels(pelmar::ResourceText(2753), cancel); break;
    default: break;
    }
    switch (box.ShowModal()) {
    case wxID_YES: return IDYES;
    case wxID_NO: return IDNO;
    case wxID_CANCEL: return IDCANCEL;
    // The other answers (OK, or closing a box that has only OK) become IDRETRY for a Retry/Cancel
    // box, else IDOK.
    default: return (flags & 0xF) == MB_RETRYCANCEL ? IDRETRY : IDOK;
    }
}

}  // namespace

int DefaultAnswer(long flags)
{
    const bool second = (flags & MB_DEFBUTTON2) != 0;
    switch (flags & 0xF) {
    case MB_OKCANCEL: return second ? IDCANCEL : IDOK;
    case MB_YESNOCANCEL:
    case MB_YESNO: return second ? IDNO : IDYES;
    case MB_RETRYCANCEL: return second ? IDCANCEL : IDRETRY;
    // A box of OK alone, or of any button set not handled here, is answered with IDOK.
    default: return IDOK;
    }
}

void InstallMessageBoxes() { pelmar::SetMessageHandler(&ShowBox); }

void InstallHeadlessMessages()
{
    pelmar::SetMessageHandler([](const wxString& text, long flags) {
        std::fprintf(stderr, "Pelmar: %s\n", static_cast<const char*>(text.utf8_str()));
        std::fflush(stderr);
        return DefaultAnswer(flags);
    });
}
