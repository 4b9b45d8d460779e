#pragma once
// Messages whose texts come from the string table by id. Flags and results
// keep the Windows message-box values so that callers read as they always have.
// This library opens no window: every message goes to the installed handler
// (the editor installs its message boxes at start, tests capture them).
#include <wx/string.h>

#include <functional>
#include <utility>
#include <vector>

// Buttons.
constexpr long MB_OK = 0x0;
constexpr long MB_OKCANCEL = 0x1;
constexpr long MB_YESNOCANCEL = 0x3;
constexpr long MB_YESNO = 0x4;
constexpr long MB_RETRYCANCEL = 0x5;
// Icons.
constexpr long MB_ICONHAND = 0x10;
constexpr long MB_ICONERROR = MB_ICONHAND;
constexpr long MB_ICONQUESTION = 0x20;
constexpr long MB_ICONEXCLAMATION = 0x30;
constexpr long MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr long MB_ICONINFORMATION = 0x40;
constexpr long MB_ICONASTERISK = MB_ICONINFORMATION;
// Default button.
constexpr long MB_DEFBUTTON2 = 0x100;

// Results.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDRETRY = 4;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

namespace pelmar {

// Shown instead of a text whose id the string table lacks.
wxString MissingResourceText();

// Passes a finished text with the given flags to the handler and returns the
// button pressed. Without a handler (headless runs, tests) the text goes to
// standard error and the answer is the one that changes nothing (IDOK for an
// OK box, IDNO for Yes/No, IDCANCEL where there is a Cancel button).
int ShowMessageText(const wxString& text, long flags);

// A handler receives every message instead of the screen; returns the button.
using MessageHandler = std::function<int(const wxString& text, long flags)>;
// Installs the handler (an empty one: standard error); returns the previous.
MessageHandler SetMessageHandler(MessageHandler handler);

// Scoped capture, e.g. in tests: every message shown while it lives is recorded
// and answered with the given button.
class MessageCapture {
public:
    explicit MessageCapture(int answer = IDOK);
    ~MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    struct Message {
        wxString text;
        long flags;
    };
    const std::vector<Message>& Messages() const { return m_messages; }
    void Clear() { m_messages.clear(); }

private:
    std::vector<Message> m_messages;
    MessageHandler m_previous;
};

}  // namespace pelmar

// Loads the string with the id, formats it with the arguments (printf style; with
// no arguments the text is shown as it is) and shows it with the flags. A missing
// id shows the fixed text about broken resources with the exclamation icon instead.
int ShowResourceMessage(unsigned id, long flags);

template <typename... Args>
int ShowResourceMessage(unsigned id, long flags, Args&&... args);

namespace pelmar::detail {
bool LoadMessageText(unsigned id, wxString* text);
}

template <typename... Args>
int ShowResourceMessage(unsigned id, long flags, Args&&... args)
{
    if constexpr (sizeof...(Args) == 0) {
        return ShowResourceMessage(id, flags);
    } else {
        wxString format;
        if (!pelmar::detail::LoadMessageText(id, &format))
            return pelmar::ShowMessageText(pelmar::MissingResourceText(), MB_ICONEXCLAMATION);
        return pelmar::ShowMessageText(wxString::Format(format, std::forward<Args>(args)...), flags);
    }
}

namespace pelmar {
using ::ShowResourceMessage;
}
