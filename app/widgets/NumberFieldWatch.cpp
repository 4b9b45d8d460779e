/*
 * Watches form a per-thread stack through each watch's saved predecessor, and Note adds a non-null
 * field to the innermost watch.
 */
#include "app/widgets/NumberFieldWatch.h"

thread_local CNumberFieldWatch* CNumberFieldWatch::s_current = nullptr;

CNumberFieldWatch::CNumberFieldWatch() : m_previous(s_current) { s_current = this; }

// Restoring the predecessor assumes watches end in the reverse order of their creation.
CNumberFieldWatch::~CNumberFieldWatch() { s_current = m_previous; }

void CNumberFieldWatch::Note(const wxWindow* field)
{
    if (s_current && field)
        s_current->m_fields.insert(field);
}
