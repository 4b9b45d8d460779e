// The SPICE template language: %(pin) node name, @(pin) net number,
// $(name) attribute value, ?(query,then,else) a choice, "\" escapes. One
// left-to-right pass with a small state machine; a chosen query branch is
// expanded again, at most kMaxQueryNesting deep. Texts are only ever copied:
// nothing of a template or an attribute is used as a format.
#include "netlist/IntegerText.h"
#include "netlist/SpiceDeckWriter.h"
#include "netlist/NetListPart.h"

#include <array>

namespace {

// Characters that do something in a template's plain text.
inline bool IsSpecial(wxStringCharType c)
{
    return c == '%' || c == '@' || c == '$' || c == '?' || c == '\\' || c == '\r';
}

inline void Append(wxString& out, TextView text) { out.append(text.data(), text.size()); }

inline wxString TextOf(TextView text) { return wxString(text.data(), text.size()); }

// wxString::Trim's blanks: ASCII white space as the C library classifies it.
inline bool IsBlank(wxStringCharType c)
{
    return static_cast<std::make_unsigned_t<wxStringCharType>>(c) < 127 && std::iswspace(static_cast<wint_t>(c));
}

TextView Trimmed(TextView text)
{
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

}  // namespace

wxString CSpiceDeckWriter::ExpandSpiceTemplate(int instance, int sheet, const CNetListPart& part, const wxString& text)
{
    wxString out;
    out.reserve(text.length() + 32);
    ExpandTemplateAt(instance, sheet, part, ViewOf(text), out, 0);
    return out;
}

void CSpiceDeckWriter::AppendSpiceTemplate(int instance, int sheet, const CNetListPart& part, const wxString& text,
                                           wxString& out)
{
    ExpandTemplateAt(instance, sheet, part, ViewOf(text), out, 0);
}

void CSpiceDeckWriter::ExpandTemplateAt(int instance, int sheet, const CNetListPart& part, TextView text, wxString& out,
                                        int depth)
{
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        // Plain text goes over a run at a time.
        std::size_t run = i;
        while (run < n && !IsSpecial(text[run]))
            ++run;
        Append(out, text.substr(i, run - i));
        if (run == n)
            break;
        const wxStringCharType c = text[run];
        i = run + 1;
        if (c == '\r')
            continue;
        // After "\" or a construct's sign without "(" the next character
        // stands for itself; a text ending there gives nothing more.
        if (i == n)
            break;
        if (c == '\\' || text[i] != '(') {
            out += text[i++];
            continue;
        }
        ++i;
        if (c == '?') {
            i = ExpandQueryAt(instance, sheet, part, text, i, out, depth);
            continue;
        }
        // Inside "(...)" every character up to the first ")" is the name; an
        // unclosed construct gives nothing.
        const std::size_t close = text.find(')', i);
        if (close == TextView::npos)
            break;
        const TextView token = text.substr(i, close - i);
        i = close + 1;
        if (c == '$') {
            if (!m_nets.AppendPartAttribute(instance, sheet, part, token, out)) {
                out << wxS("<attr '") << TextOf(token) << wxS("' not found>");
                AddReportLine(ReportPartHead(part, sheet) + wxS("attribute '") + TextOf(token) + wxS("' not found\n"));
            }
            continue;
        }
        if (const CNetListPart::PinNet* pin = CNetList::FindPin(part, token); pin && pin->net >= 0) {
            if (c == '%')
                m_nets.AppendNodeName(out, pin->net);
            else
                netlist::AppendInteger(out, pin->net);
        } else {
            out << wxS("<pin '") << TextOf(token) << wxS("' not found>");
            AddReportLine(ReportPartHead(part, sheet) + wxS("pin '") + TextOf(token) + wxS("' not found\n"));
        }
    }
}

std::size_t CSpiceDeckWriter::ExpandQueryAt(int instance, int sheet, const CNetListPart& part, TextView text,
                                            std::size_t at, wxString& out, int depth)
{
    // The query and its branches split at the commas outside inner brackets;
    // "\" there takes the next character as it is. Pieces without such an
    // escape are read in place, the others are copied without their "\".
    // Pieces after the third are dropped.
    std::array<TextView, 3> args;
    std::array<wxString, 3> copied;
    std::size_t argCount = 0;
    wxString escaped;         // the current piece so far, once it had an escape
    bool hasEscape = false;
    std::size_t start = at;    // where the current piece (or its unescaped rest) starts
    auto takeArgument = [&](std::size_t end) {
        if (argCount < args.size()) {
            if (hasEscape) {
                Append(escaped, text.substr(start, end - start));
                copied[argCount].swap(escaped);
                args[argCount] = ViewOf(copied[argCount]);
            } else {
                args[argCount] = text.substr(start, end - start);
            }
            ++argCount;
        }
        escaped.clear();
        hasEscape = false;
        start = end + 1;
    };
    const std::size_t n = text.size();
    int nesting = 1;
    for (std::size_t i = at; i < n; ++i) {
        const wxStringCharType c = text[i];
        if (c == '(') {
            ++nesting;
        } else if (c == ',' && nesting == 1) {
            takeArgument(i);
        } else if (c == '\\' && nesting == 1) {
            if (i + 1 == n)
                return n;  // unclosed
            Append(escaped, text.substr(start, i - start));
            escaped += text[i + 1];
            hasEscape = true;
            start = ++i + 1;
        } else if (c == ')' && nesting-- == 1) {
            takeArgument(i);
            const bool holds = EvaluateQueryText(instance, sheet, part, out, args[0]);
            TextView chosen;
            if (holds && argCount >= 2)
                chosen = args[1];
            else if (!holds && argCount >= 3)
                chosen = args[2];
            if (depth + 1 < kMaxQueryNesting) {
                ExpandTemplateAt(instance, sheet, part, chosen, out, depth + 1);
            } else {
                // Deeper branches stay unexpanded: a template cannot nest without end.
                out << wxS("<query nested too deeply>");
                AddReportLine(ReportPartHead(part, sheet) + wxS("query nested too deeply\n"));
            }
            return i + 1;
        }
    }
    return n;  // an unclosed query gives nothing
}

bool CSpiceDeckWriter::EvaluateQuery(int instance, int sheet, const CNetListPart& part, wxString& out,
                                     const wxString& query)
{
    return EvaluateQueryText(instance, sheet, part, out, ViewOf(query));
}

bool CSpiceDeckWriter::EvaluateQueryText(int instance, int sheet, const CNetListPart& part, wxString& out,
                                         TextView query)
{
    const std::size_t open = query.find('(');
    if (open == TextView::npos) {
        out << wxS("<Unknown query operation: ") << TextOf(query) << wxS(">");
        return false;
    }
    TextView operand = query.substr(open + 1);
    if (!operand.empty() && operand.back() == ')')
        operand.remove_suffix(1);
    const TextView operation = Trimmed(query.substr(0, open));
    operand = Trimmed(operand);

    wxString value;
    auto attribute = [&]() { return m_nets.AppendPartAttribute(instance, sheet, part, operand, value); };
    auto is = [&](const wchar_t* name) { return operation == name; };
    if (is(L"defined"))
        return attribute();
    if (is(L"not_defined"))
        return !attribute();
    if (is(L"empty"))
        return !attribute() || value.empty();
    if (is(L"not_empty"))
        return attribute() && !value.empty();
    // Queries take pins by number only.
    if (is(L"connected"))
        return m_nets.PinConnectionCount(part, operand) >= 2;
    if (is(L"not_connected"))
        return m_nets.PinConnectionCount(part, operand) == 1;
    out << wxS("<Unknown query operation: ") << TextOf(query) << wxS(">");
    AddReportLine(ReportPartHead(part, sheet) + wxS("unknown query operand '") + TextOf(query) + wxS("'\n"));
    return false;
}
