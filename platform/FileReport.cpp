/*
 * Gathers file messages, each either a resource id with arguments and a detail or a plain text,
 * together with box flags, and shows them one box per entry. CFileReportScope makes a report the
 * thread's current one, so ReportFileMessage and ReportFileText add to it instead of showing at
 * once. Nested scopes put the previous report back when destroyed, so they must end in reverse
 * order.
 */
#include "platform/FileReport.h"

#include "platform/StringTable.h"

#include <utility>

void CFileReport::Add(unsigned id, long flags, std::vector<wxString> args, const wxString& detail)
{
    m_entries.push_back({id, std::move(args), detail, flags});
}

void CFileReport::AddText(const wxString& text, long flags) { m_entries.push_back({0, {}, text, flags}); }

void CFileReport::Append(const CFileReport& other)
{
    m_entries.insert(m_entries.end(), other.m_entries.begin(), other.m_entries.end());
}

std::vector<unsigned> CFileReport::Ids() const
{
    std::vector<unsigned> ids;
    ids.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
        ids.push_back(entry.id);
    return ids;
}

// Id 0 marks plain text. Otherwise the id's format takes the arguments and the detail follows on a
// new line; the missing-resource text stands in when the id has no message.
wxString CFileReport::TextOf(const Entry& entry)
{
    if (entry.id == 0)
        return entry.text;
    wxString format;
    if (!pelmar::detail::LoadMessageText(entry.id, &format))
        return pelmar::MissingResourceText();
    wxString text = pelmar::SubstituteArgs(format, entry.args);
    if (!entry.text.empty())
        text += wxS("\n") + entry.text;
    return text;
}

wxString CFileReport::AllText() const
{
    wxString all;
    for (const Entry& entry : m_entries) {
        if (!all.empty())
            all += wxS("\n");
        all += TextOf(entry);
    }
    return all;
}

void CFileReport::Show() const
{
    // Each box runs events of its own, and what they run may add to or clear
    // this report: the boxes show the entries as they stood.
    const std::vector<Entry> entries = m_entries;
    for (const Entry& entry : entries) {
        wxString unused;
        // An id without a message is shown with the exclamation icon, not the entry's own flags.
        const bool known = entry.id == 0 || pelmar::detail::LoadMessageText(entry.id, &unused);
        pelmar::ShowMessageText(TextOf(entry), known ? entry.flags : MB_ICONEXCLAMATION);
    }
}

thread_local CFileReport* CFileReportScope::s_current = nullptr;

CFileReportScope::CFileReportScope(CFileReport& report) : m_previous(s_current) { s_current = &report; }

CFileReportScope::~CFileReportScope() { s_current = m_previous; }

CFileReport* CFileReportScope::Current() { return s_current; }

void ReportFileMessage(unsigned id, long flags, std::vector<wxString> args, const wxString& detail)
{
    if (CFileReport* current = CFileReportScope::Current()) {
        current->Add(id, flags, std::move(args), detail);
        return;
    }
    // Without a scope, a one-entry report shows the message at once, with the same fallbacks.
    CFileReport once;
    once.Add(id, flags, std::move(args), detail);
    once.Show();
}

void ReportFileText(const wxString& text, long flags)
{
    if (CFileReport* current = CFileReportScope::Current())
        current->AddText(text, flags);
    else
        pelmar::ShowMessageText(text, flags);
}
