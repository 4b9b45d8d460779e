#pragma once
// The program's settings as a test found them, put back when it ends: the
// dialogs under test store the user's choices, which later tests of the same
// run would otherwise start from.
#include <map>
#include <optional>

#include "model/TavrinRegistry.h"

class SettingsSnapshot {
public:
    SettingsSnapshot()
    {
        const bool wasOpen = CRegistry::IsProgramKeyOpen();
        CRegistry::OpenProgramKey();
        for (const wxString& name : CRegistry::ProgramKey().Names())
            if (auto value = CRegistry::ProgramKey().Get(name))
                m_values.emplace(name.Lower(), *value);
        if (!wasOpen)
            CRegistry::CloseProgramKey();
    }
    ~SettingsSnapshot()
    {
        const bool wasOpen = CRegistry::IsProgramKeyOpen();
        CRegistry::OpenProgramKey();
        pelmar::SettingsFile& key = CRegistry::ProgramKey();
        for (const wxString& name : key.Names())
            if (!m_values.count(name.Lower()))
                key.Delete(name);
        for (const auto& [name, value] : m_values)
            key.Set(name, value);
        if (!wasOpen)
            CRegistry::CloseProgramKey();
    }

private:
    std::map<wxString, pelmar::SettingValue> m_values;
};
