#include "symbols/SymbolReference.h"

#include "symbols/DesignFileSymbol.h"
#include "symbols/DrawMethod.h"

namespace {

bool IsReferenceDigit(wxUniChar c) { return c >= '0' && c <= '9'; }

}  // namespace

bool CSymbolReference::IsAssigned() const { return !text.Contains(wxS("?")); }

int CSymbolReference::Number() const { return NumberOf(text); }

int CSymbolReference::NumberOf(const wxString& text)
{
    auto it = text.begin();
    while (it != text.end() && !IsReferenceDigit(*it))
        ++it;
    // A digit run longer than a reference number is ever given saturates, so
    // the next free number stays representable.
    int number = 0;
    for (; it != text.end() && IsReferenceDigit(*it); ++it) {
        const int digit = static_cast<int>((*it).GetValue() - '0');
        if (number > (CDrawMethod::kMaxReferenceNumber - digit) / 10)
            return CDrawMethod::kMaxReferenceNumber;
        number = number * 10 + digit;
    }
    return number;
}

wxString CSymbolReference::NumberedText(const CDesignFileSymbol* definition, int number)
{
    wxString head = definition ? definition->m_reference : wxString();
    const int mark = head.Find('?', true);
    head = mark == wxNOT_FOUND ? wxString() : head.Left(static_cast<size_t>(mark));
    if (number > CDrawMethod::kMaxReferenceNumber)
        number = CDrawMethod::kMaxReferenceNumber;
    return head + wxString::Format(wxS("%d"), number);
}

void CSymbolReference::Reset()
{
    text = definition ? definition->m_reference : wxString();
    if (definition && !definition->HasDrawingPerPart())
        part = 0;
}

void CSymbolReference::Take(const Choice& choice)
{
    if (choice.part >= 0)
        part = choice.part;
    text = NumberedText(definition, choice.number);
}

CSymbolReference::Choice CSymbolReference::Next(const std::vector<CSymbolReference>& symbols, std::size_t self,
                                                int start)
{
    const CSymbolReference& own = symbols[self];
    const CDesignFileSymbol* definition = own.definition;
    const wxString prefix = definition ? definition->m_reference : wxString();
    const int partsPerPackage = definition ? definition->GetPartsPerPackage() : 1;
    const bool shared = definition && !definition->HasDrawingPerPart() && partsPerPackage >= 2;

    long long next = start;
    int best = start;
    int bestPart = -1;
    bool found = false;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        const CSymbolReference& other = symbols[i];
        if (i == self || !other.IsAssigned() || !other.definition || other.definition->m_reference != prefix)
            continue;
        const int n = other.Number();
        if (n >= next)
            next = static_cast<long long>(n) + 1;
        // Symbol ids belong to one sheet's table: only instances of this
        // sheet can share a package with this one. A package numbered below
        // the start is not filled: its number may have gone to another part
        // numbered from the start.
        if (other.symbolId == own.symbolId && other.sheet == own.sheet && n >= start) {
            found = true;
            if (best < n || (best == n && bestPart < other.part)) {
                best = n;
                bestPart = other.part;
            }
        }
    }

    Choice choice;
    long long number = next;
    if (shared) {
        choice.part = 0;
        // A part at or past the package size (read from a damaged file) also
        // starts a new package.
        if (found && bestPart + 1 < partsPerPackage) {
            choice.part = bestPart + 1;
            number = best;
        }
    }
    if (number > CDrawMethod::kMaxReferenceNumber)
        return Choice{};
    choice.found = true;
    choice.number = static_cast<int>(number);
    return choice;
}
