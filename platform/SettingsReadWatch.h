#pragma once
// The settings values read on this thread while a watch lives: each value's
// name with the file it was asked of, and the bounds a typed reader kept its
// number within (none for a value taken as text: a path, a list). It answers
// which values a run reads, so that a check over every value of the settings
// meets a new one as soon as the program starts to read it. Watches nest; the
// innermost one notes.
#include <wx/string.h>

#include <map>
#include <optional>
#include <utility>

namespace pelmar {

class SettingsReadWatch {
public:
    struct Read {
        wxString file;  // the settings file asked
        wxString name;  // as the reader spelt it
        // The lowest and highest number the reader takes; none when it takes text.
        std::optional<std::pair<double, double>> bounds;
    };

    SettingsReadWatch();
    ~SettingsReadWatch();
    SettingsReadWatch(const SettingsReadWatch&) = delete;
    SettingsReadWatch& operator=(const SettingsReadWatch&) = delete;

    // By lower-case name (names compare without regard to case).
    const std::map<wxString, Read>& Reads() const { return m_reads; }

    // A value asked of a settings file.
    static void NoteRead(const wxString& file, const wxString& name);
    // The bounds a typed reader took the value's number within.
    static void NoteBounds(const wxString& name, double lo, double hi);

private:
    static thread_local SettingsReadWatch* s_current;
    SettingsReadWatch* m_previous;
    std::map<wxString, Read> m_reads;
};

}  // namespace pelmar
