#pragma once
// What the main window writes into the editor's profile when it closes (its
// placement, the bars' layout), as a test found it, put back when the
// snapshot ends. A test that moves, resizes or rearranges the window and
// closes it would otherwise leave the next test of its run, the next start of
// the editor, a window of another size with other bars.
#include <array>
#include <optional>
#include <utility>

#include "model/AppProfile.h"

class ProfileSnapshot {
public:
    // The profile must be open (the editor opens it when it starts).
    ProfileSnapshot()
    {
        for (Entry& entry : m_entries) {
            const wxString text = CAppProfile::GetString(entry.section, entry.name, kAbsent);
            if (text != kAbsent)
                entry.text = text;
        }
    }
    ~ProfileSnapshot()
    {
        for (const Entry& entry : m_entries) {
            if (entry.text)
                CAppProfile::WriteString(entry.section, entry.name, *entry.text);
            else
                CAppProfile::Delete(entry.section, entry.name);
        }
    }
    ProfileSnapshot(const ProfileSnapshot&) = delete;
    ProfileSnapshot& operator=(const ProfileSnapshot&) = delete;

private:
    // No stored text is ever this: a read that gives it found no entry.
    static constexpr const char* kAbsent = "\x01(absent)";
    struct Entry {
        const char* section;
        const char* name;
        std::optional<wxString> text;
    };
    std::array<Entry, 2> m_entries{{{"MainFrame", "WP", std::nullopt}, {"Settings", "Layout", std::nullopt}}};
};
