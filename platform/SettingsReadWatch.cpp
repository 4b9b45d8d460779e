/*
 * Each watch pushes itself on a per-thread chain at construction and restores the previous one at
 * destruction, so watches must end in reverse order. The static notes go to the innermost watch
 * and do nothing when none lives on the thread.
 */
#include "platform/SettingsReadWatch.h"

namespace pelmar {

thread_local SettingsReadWatch* SettingsReadWatch::s_current = nullptr;

SettingsReadWatch::SettingsReadWatch() : m_previous(s_current) { s_current = this; }

SettingsReadWatch::~SettingsReadWatch() { s_current = m_previous; }

void SettingsReadWatch::NoteRead(const wxString& file, const wxString& name)
{
    if (!s_current)
        return;
    Read& read = s_current->m_reads[name.Lower()];
    read.file = file;
    read.name = name;
}

void SettingsReadWatch::NoteBounds(const wxString& name, double lo, double hi)
{
    if (!s_current)
        return;
    Read& read = s_current->m_reads[name.Lower()];
    if (read.name.empty())
        read.name = name;
    read.bounds = std::make_pair(lo, hi);
}

}  // namespace pelmar
