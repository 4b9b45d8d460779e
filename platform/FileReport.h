#pragma once
// What a load or a save met on its way: the messages its readers and writers
// have for the user, in the order met, kept instead of shown. Whoever started
// the load or save gets the report and shows it (one box per entry, with the
// string table's text for the id) or checks it. A report entry is never an
// error by itself: readers and writers decide that, and throw to abort.
//
// Readers deep inside a load (an object that reads a file of its own while
// its design is read or written) cannot be handed the report: they report to
// the one a CFileReportScope made current on this thread, and with none the
// message is shown at once, as any other message of the program.
#include "platform/ResourceMessage.h"

#include <wx/string.h>

#include <cstddef>
#include <vector>

class CFileReport {
public:
    struct Entry {
        // A string-table id; 0 when text is the whole message.
        unsigned id = 0;
        // The arguments of the id's text, in the order of its "%s".
        std::vector<wxString> args;
        // id 0: the message; otherwise a line shown under the id's text (the
        // reason of a failed write), or empty.
        wxString text;
        long flags = MB_ICONEXCLAMATION;

        bool operator==(const Entry&) const = default;
    };

    void Add(unsigned id, long flags, std::vector<wxString> args = {}, const wxString& detail = {});
    void AddText(const wxString& text, long flags);
    void Append(const CFileReport& other);
    void Clear() { m_entries.clear(); }

    bool IsEmpty() const { return m_entries.empty(); }
    std::size_t Count() const { return m_entries.size(); }
    const std::vector<Entry>& Entries() const { return m_entries; }
    // The ids in order (0 for entries that are texts).
    std::vector<unsigned> Ids() const;

    // The text a box shows for the entry; the fixed text about broken
    // resources when the table lacks the id.
    static wxString TextOf(const Entry& entry);
    // Every entry's text, one after another on lines of their own.
    wxString AllText() const;
    // One message per entry, in order, through ShowMessageText.
    void Show() const;

private:
    std::vector<Entry> m_entries;
};

// Makes a report current for this thread while it lives (scopes nest; the
// innermost one receives).
class CFileReportScope {
public:
    explicit CFileReportScope(CFileReport& report);
    ~CFileReportScope();
    CFileReportScope(const CFileReportScope&) = delete;
    CFileReportScope& operator=(const CFileReportScope&) = delete;

    // The report of the innermost scope of this thread, null outside every scope.
    static CFileReport* Current();

private:
    static thread_local CFileReport* s_current;
    CFileReport* m_previous;
};

// The current report of this thread, null outside every scope.
inline CFileReport* CurrentFileReport() { return CFileReportScope::Current(); }

// Adds to the current report, or shows at once when there is none; detail
// is a line under the id's text (the reason, naming the file).
void ReportFileMessage(unsigned id, long flags, std::vector<wxString> args = {}, const wxString& detail = {});
void ReportFileText(const wxString& text, long flags);
