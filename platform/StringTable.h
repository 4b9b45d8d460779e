#pragma once
// The program's string table: message and prompt texts looked up by their
// numeric id. The text is compiled in from res/strings.tsv, one entry a line,
// "id<TAB>text", with "\n", "\t" and "\\" standing for a new line, a tab and a
// backslash; lines starting with '#' and blank lines are ignored.
#include <wx/string.h>

#include <string_view>
#include <unordered_map>
#include <vector>

namespace pelmar::res {
const char* StringTableText();
}

namespace pelmar {

class StringTable {
public:
    StringTable() = default;

    // Parses the table text. Lines that do not hold a valid entry are skipped and
    // described in *problems (with their line number); a repeated id keeps its first text.
    static StringTable Parse(std::string_view text, std::vector<wxString>* problems = nullptr);

    // The table compiled into the program, parsed once.
    static const StringTable& Program();

    // The text of the id, or nullptr when the table has no such entry.
    const wxString* Find(unsigned id) const;
    size_t Size() const { return m_texts.size(); }
    std::vector<unsigned> Ids() const;

private:
    std::unordered_map<unsigned, wxString> m_texts;
};

// Decodes the "\n", "\t" and "\\" escapes of a table text; any other backslash stays as it is.
wxString UnescapeTableText(std::string_view text);

// The text of a string-table id from the program's table; empty when it is missing
// (*found, when given, tells the two apart).
wxString LoadResourceString(unsigned id, bool* found = nullptr);
// The same, short: the dialogs and panels label most of their controls with it.
wxString T(unsigned id);

// The text of a string-table id with each "%s" replaced by the next argument in
// order ("%%" is one percent sign), as report entries are filled; the fixed text
// about broken resources when the table lacks the id.
wxString ResourceText(unsigned id, const std::vector<wxString>& args = {});
// Fills a table text the same way.
wxString SubstituteArgs(const wxString& format, const std::vector<wxString>& args);

}  // namespace pelmar
