/*
 * Parses the compiled-in table text once, on first use, into a map from id to decoded text, and
 * answers lookups from it. LoadResourceString returns the text with a found flag. ResourceText
 * fills its %s places and falls back to the fixed broken-resources text.
 */
#include "platform/StringTable.h"

#include "platform/NumberText.h"
#include "platform/ResourceMessage.h"
#include "platform/TextLines.h"

#include <algorithm>

namespace pelmar {

wxString UnescapeTableText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            char n = text[i + 1];
            if (n == 'n') { out += '\n'; ++i; continue; }
            if (n == 't') { out += '\t'; ++i; continue; }
            if (n == '\\') { out += '\\'; ++i; continue; }
        }
        out += c;
    }
    return wxString::FromUTF8(out.data(), out.size());
}

StringTable StringTable::Parse(std::string_view text, std::vector<wxString>* problems)
{
    StringTable table;
    size_t lineNo = 0;
    while (!text.empty()) {
        // The count is taken before the blank and comment checks, so reported numbers match the
        // file's own lines.
        ++lineNo;
        const std::string_view line = pelmar::TakeLine(text);
        if (line.empty() || line.front() == '#')
            continue;
        size_t tab = line.find('\t');
        auto id = tab == std::string_view::npos ? std::nullopt : ParseInteger(line.substr(0, tab));
        // Ids are 16-bit numbers, as the command and control ids they share.
        if (!id || *id < 0 || *id > 65535) {
            if (problems)
                problems->push_back(wxString::Format("line %zu: not an \"id<TAB>text\" entry", lineNo));
            continue;
        }
        // emplace leaves an existing id untouched, so a repeated id keeps its first text and is
        // only reported.
        auto [it, added] = table.m_texts.emplace(static_cast<unsigned>(*id), UnescapeTableText(line.substr(tab + 1)));
        if (!added && problems)
            problems->push_back(wxString::Format("line %zu: id %lld repeated", lineNo, *id));
    }
    return table;
}

const StringTable& StringTable::Program()
{
    // A function-local static is initialised once even under concurrent first calls. Problems in
    // the compiled table are not collected here.
    static const StringTable table = Parse(res::StringTableText());
    return table;
}

const wxString* StringTable::Find(unsigned id) const
{
    auto it = m_texts.find(id);
    return it == m_texts.end() ? nullptr : &it->second;
}

std::vector<unsigned> StringTable::Ids() const
{
    std::vector<unsigned> ids;
    ids.reserve(m_texts.size());
    for (const auto& entry : m_texts)
        ids.push_back(entry.first);
    // The hash map has no order of its own, so ids are sorted for a stable listing.
    std::sort(ids.begin(), ids.end());
    return ids;
}

wxString LoadResourceString(unsigned id, bool* found)
{
    const wxString* text = StringTable::Program().Find(id);
    if (found)
        *found = text != nullptr;
    return text ? *text : wxString();
}

wxString T(unsigned id) { return LoadResourceString(id); }

wxString SubstituteArgs(const wxString& format, const std::vector<wxString>& args)
{
    // Without arguments the text stays as it is, as a message shown without
    // arguments does.
    if (args.empty())
        return format;
    wxString out;
    std::size_t next = 0;
    for (auto it = format.begin(); it != format.end(); ++it) {
        if (*it != '%') {
            out += *it;
            continue;
        }
        auto following = it + 1;
        if (following == format.end()) {
            out += *it;
            break;
        }
        // For example, "%s of %s%%" with {"3", "5"} gives "3 of 5%". A %s past the last argument
        // is dropped, and any other % is copied followed by the next character.
        if (*following == 's') {
            if (next < args.size())
                out += args[next++];
            it = following;
        } else if (*following == '%') {
            out += '%';
            it = following;
        } else {
            out += *it;
        }
    }
    return out;
}

wxString ResourceText(unsigned id, const std::vector<wxString>& args)
{
    const wxString* text = StringTable::Program().Find(id);
    return text ? SubstituteArgs(*text, args) : MissingResourceText();
}

}  // namespace pelmar
