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

// Where the single pass stands: after a construct's sign, inside a construct's brackets, or after
// an escape.
enum class State {
    Text,
    AfterPercent,
    AfterAt,
    AfterDollar,
    AfterQuestion,
    Escape,
    PinName,
    PinNet,
    Attribute,
    Query,
    QueryEscape,
};

}  // namespace

// Starts a top-level expansion at depth zero; depth only grows through chosen query branches.
wxString CSpiceDeckWriter::ExpandSpiceTemplate(int instance, int sheet, const CNetListPart& part, const NetTexts& aliases,
                                       const NetTexts& netNames, const wxString& text)
{
    return ExpandTemplateAt(instance, sheet, part, aliases, netNames, text, 0);
}

wxString CSpiceDeckWriter::ExpandTemplateAt(int instance, int sheet, const CNetListPart& part, const NetTexts& aliases,
                                    const NetTexts& netNames, const wxString& text, int depth)
{
    wxString out;
    out.reserve(text.length() + 32);
    // The pin or attribute name, or the current query piece, collected so far.
    wxString token;
    // Up to three pieces: the query, its then branch and its else branch; later ones are dropped.
    std::array<wxString, 3> args;
    std::size_t argCount = 0;
    // Bracket depth inside a query; at 1, directly inside "?(", commas split pieces and "\"
    // escapes.
    int nesting = 0;
    State state = State::Text;
    auto takeArgument = [&]() {
        if (argCount < args.size())
            args[argCount++].swap(token);
        token.clear();
    };
    // A text that ends inside a construct, e.g. "$(Value", drops it with no marker or report line.
    for (const wxUniChar c : text) {
        switch (state) {
        // A lone "\r" is dropped, so CRLF line ends come out as LF.
        case State::Text:
            if (c == '%')
                state = State::AfterPercent;
            else if (c == '@')
                state = State::AfterAt;
            else if (c == '$')
                state = State::AfterDollar;
            else if (c == '?')
                state = State::AfterQuestion;
            else if (c == '\\')
                state = State::Escape;
            else if (c != '\r')
                out += c;
            break;
        case State::AfterPercent:
        case State::AfterAt:
        case State::AfterDollar:
            if (c == '(') {
                token.clear();
                state = state == State::AfterPercent ? State::PinName
                        : state == State::AfterAt    ? State::PinNet
                                                     : State::Attribute;
            } else {
                // A sign not followed by "(" is dropped and the next character kept: "%%" gives
                // "%", "5%V" gives "5V".
                out += c;
                state = State::Text;
            }
            break;
        case State::AfterQuestion:
            if (c == '(') {
                token.clear();
                argCount = 0;
                // Nesting starts at 1 for the query's own "(".
                nesting = 1;
                state = State::Query;
            } else {
                out += c;
                state = State::Text;
            }
            break;
        case State::Escape:
            out += c;
            state = State::Text;
            break;
        case State::PinName:
        case State::PinNet:
            // Every character up to the first ")" is the name, blanks included: "%( 1)" looks up "
            // 1".
            if (c != ')') {
                token += c;
                break;
            }
            // A negative net gives the marker in the deck text and one report line, which adds one
            // to the check report's error count.
            if (const int net = CNetList::FindPinNet(part, token); net >= 0) {
                if (state == State::PinName)
                    CNetList::AppendNodeName(out, aliases, netNames, net);
                else
                    netlist::AppendInteger(out, net);
            } else {
                out << wxS("<pin '") << token << wxS("' not found>");
                AddReportLine(ReportPartHead(part, sheet) + wxS("pin '") + token + wxS("' not found\n"));
            }
            state = State::Text;
            break;
        case State::Attribute:
            if (c != ')') {
                token += c;
                break;
            }
            {
                wxString value;
                if (m_nets.GetPartAttribute(instance, sheet, part, token, value)) {
                    // The value is copied as it is, not expanded again.
                    out += value;
                } else {
                    out << wxS("<attr '") << token << wxS("' not found>");
                    AddReportLine(ReportPartHead(part, sheet) + wxS("attribute '") + token + wxS("' not found\n"));
                }
            }
            state = State::Text;
            break;
        case State::Query:
            // Commas inside inner brackets, as in "?(defined(a,b),x)", stay in the piece.
            if (c == ',') {
                if (nesting == 1)
                    takeArgument();
                else
                    token += c;
            } else if (c == '(') {
                ++nesting;
                token += c;
            } else if (c == ')') {
                // Only the ")" that takes nesting from 1 to 0 ends the query; inner ones are kept.
                if (nesting-- > 1) {
                    token += c;
                    break;
                }
                takeArgument();
                const bool holds = EvaluateQuery(instance, sheet, part, aliases, netNames, out, args[0]);
                wxString chosen;
                // A missing branch leaves chosen empty, so "?(defined(R),yes)" with R undefined
                // writes nothing.
                if (holds && argCount >= 2)
                    chosen = args[1];
                else if (!holds && argCount >= 3)
                    chosen = args[2];
                argCount = 0;
                // When depth + 1 reaches kMaxQueryNesting, the marker replaces the branch.
                if (depth + 1 < kMaxQueryNesting) {
                    out += ExpandTemplateAt(instance, sheet, part, aliases, netNames, chosen, depth + 1);
                } else {
                    // Deeper branches stay unexpanded: a template cannot nest without end.
                    out << wxS("<query nested too deeply>");
                    AddReportLine(ReportPartHead(part, sheet) + wxS("query nested too deeply\n"));
                }
                state = State::Text;
            } else if (c == '\\') {
                // Inside inner brackets "\" is kept for the branch's own expansion.
                if (nesting == 1)
                    state = State::QueryEscape;
                else
                    token += c;
            } else {
                token += c;
            }
            break;
        case State::QueryEscape:
            // The escaped character enters the piece bare: "\," keeps a comma, but an escaped "%"
            // is a construct sign again when the branch is expanded.
            token += c;
            state = State::Query;
            break;
        }
    }
    return out;
}

bool CSpiceDeckWriter::EvaluateQuery(int instance, int sheet, const CNetListPart& part, const NetTexts& aliases,
                             const NetTexts& netNames, wxString& out, const wxString& query)
{
    // Without "(" the query gives the marker but no report line, and is false.
    const int open = query.Find('(');
    if (open == wxNOT_FOUND) {
        out << wxS("<Unknown query operation: ") << query << wxS(">");
        return false;
    }
    wxString operation = query.Left(static_cast<std::size_t>(open));
    // The operand runs from the first "(" with one trailing ")" removed: "defined(x))" gives "x)".
    wxString operand = query.Mid(static_cast<std::size_t>(open) + 1);
    if (!operand.empty() && operand.Last() == ')')
        operand.RemoveLast();
    operation.Trim(true).Trim(false);
    operand.Trim(true).Trim(false);

    auto attribute = [&](wxString& value) { return m_nets.GetPartAttribute(instance, sheet, part, operand, value); };
    auto pinNodes = [&](int& count) {
        // Only the count is asked: the node name is not looked up.
        static const CNetList::NetTexts none;
        wxString name;
        int net = 0;
        return m_nets.GetPinNodeName(part, none, none, operand, count, name, net);
    };
    wxString value;
    int count = 0;
    // Names match exactly, case included; "empty" also holds for a missing attribute.
    if (operation == wxS("defined"))
        return attribute(value);
    if (operation == wxS("not_defined"))
        return !attribute(value);
    if (operation == wxS("empty"))
        return !attribute(value) || value.empty();
    if (operation == wxS("not_empty"))
        return attribute(value) && !value.empty();
    // A failed pin lookup makes connected and not_connected both false, as does a count of zero.
    if (operation == wxS("connected"))
        return pinNodes(count) && count >= 2;
    if (operation == wxS("not_connected"))
        return pinNodes(count) && count == 1;
    // Any other operation is false, so the else branch is chosen, and adds one counted report
    // line.
    out << wxS("<Unknown query operation: ") << query << wxS(">");
    AddReportLine(ReportPartHead(part, sheet) + wxS("unknown query operand '") + query + wxS("'\n"));
    return false;
}
