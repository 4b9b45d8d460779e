/*
 * Routes every message to one process-wide handler kept behind a mutex. When none is set, it falls
 * back to standard error and a do-nothing answer. MessageCapture swaps its recording handler in at
 * construction and the previous one back at destruction, so nested captures must end in reverse
 * order. Resource messages look their text up by id and show the fixed broken-resources text when
 * the id is missing.
 */
#include "platform/ResourceMessage.h"

#include "platform/StringTable.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace pelmar {

namespace {

// The handler the application installed; messages may come from any thread.
class InstalledHandler {
public:
    MessageHandler Get()
    {
        std::lock_guard lock(m_mutex);
        // The handler is copied out under the lock and called after the lock is released, so a
        // handler may itself install another without deadlock.
        return m_handler;
    }
    MessageHandler Exchange(MessageHandler handler)
    {
        std::lock_guard lock(m_mutex);
        std::swap(handler, m_handler);
        return handler;
    }

private:
    std::mutex m_mutex;
    MessageHandler m_handler;
};

InstalledHandler& Installed()
{
    static InstalledHandler installed;
    return installed;
}

int QuietAnswer(long flags)
{
    // Only the low four bits choose the buttons. For example, MB_YESNO | MB_ICONQUESTION (0x24)
    // masks to 0x4 and answers IDNO.
    switch (flags & 0xF) {
    case MB_YESNO: return IDNO;
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL: return IDCANCEL;
    default: return IDOK;
    }
}

}  // namespace

wxString MissingResourceText()
{
    return wxString::FromUTF8("Ошибка в ресурсах программы Pelmar");
}

int ShowMessageText(const wxString& text, long flags)
{
    const MessageHandler handler = Installed().Get();
    if (handler)
        return handler(text, flags);
    // No one to show it to: the editor installs its message boxes at start.
    std::fprintf(stderr, "Pelmar: %s\n", static_cast<const char*>(text.utf8_str()));
    return QuietAnswer(flags);
}

MessageHandler SetMessageHandler(MessageHandler handler) { return Installed().Exchange(std::move(handler)); }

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
