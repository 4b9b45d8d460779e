#include "platform/ResourceMessage.h"

#include "platform/StringTable.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include <cstdio>
#include <mutex>

namespace pelmar {

namespace {

std::mutex g_handlerMutex;
MessageHandler g_handler;

int QuietAnswer(long flags)
{
    switch (flags & 0xF) {
    case MB_YESNO: return IDNO;
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL: return IDCANCEL;
    default: return IDOK;
    }
}

int ShowBox(const wxString& text, long flags)
{
    long style = 0;
    switch (flags & 0xF) {
    case MB_OKCANCEL: style = wxOK | wxCANCEL; break;
    case MB_YESNOCANCEL: style = wxYES_NO | wxCANCEL; break;
    case MB_YESNO: style = wxYES_NO; break;
    case MB_RETRYCANCEL: style = wxOK | wxCANCEL; break;
    default: style = wxOK; break;
    }
    switch (flags & 0xF0) {
    case MB_ICONHAND: style |= wxICON_ERROR; break;
    case MB_ICONQUESTION: style |= wxICON_QUESTION; break;
    case MB_ICONEXCLAMATION: style |= wxICON_EXCLAMATION; break;
    case MB_ICONINFORMATION: style |= wxICON_INFORMATION; break;
    default: break;
    }
    if (flags & MB_DEFBUTTON2)
        style |= (style & wxYES_NO) ? wxNO_DEFAULT : wxCANCEL_DEFAULT;
    wxMessageDialog box(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, text, "Pelmar", style);
    if ((flags & 0xF) == MB_RETRYCANCEL)
        box.SetOKCancelLabels(wxString::FromUTF8("Повтор"), wxID_CANCEL);
    switch (box.ShowModal()) {
    case wxID_YES: return IDYES;
    case wxID_NO: return IDNO;
    case wxID_CANCEL: return IDCANCEL;
    default: return (flags & 0xF) == MB_RETRYCANCEL ? IDRETRY : IDOK;
    }
}

}  // namespace

wxString MissingResourceText()
{
    return wxString::FromUTF8("Ошибка в ресурсах программы Pelmar");
}

int ShowMessageText(const wxString& text, long flags)
{
    MessageHandler handler;
    {
        std::lock_guard lock(g_handlerMutex);
        handler = g_handler;
    }
    if (handler)
        return handler(text, flags);
    // wxTheApp would cast a console application object to the GUI one.
    if (const wxAppConsole* app = wxAppConsole::GetInstance(); app && app->IsGUI())
        return ShowBox(text, flags);
    std::fprintf(stderr, "Pelmar: %s\n", static_cast<const char*>(text.utf8_str()));
    return QuietAnswer(flags);
}

MessageHandler SetMessageHandler(MessageHandler handler)
{
    std::lock_guard lock(g_handlerMutex);
    std::swap(handler, g_handler);
    return handler;
}

MessageCapture::MessageCapture(int answer)
{
    m_previous = SetMessageHandler([this, answer](const wxString& text, long flags) {
        m_messages.push_back({text, flags});
        return answer;
    });
}

MessageCapture::~MessageCapture()
{
    SetMessageHandler(std::move(m_previous));
}

namespace detail {
bool LoadMessageText(unsigned id, wxString* text)
{
    bool found = false;
    *text = LoadResourceString(id, &found);
    return found;
}
}  // namespace detail

}  // namespace pelmar

int ShowResourceMessage(unsigned id, long flags)
{
    wxString text;
    if (!pelmar::detail::LoadMessageText(id, &text))
        return pelmar::ShowMessageText(pelmar::MissingResourceText(), MB_ICONEXCLAMATION);
    return pelmar::ShowMessageText(text, flags);
}
