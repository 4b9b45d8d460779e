/*
 * Keeps the page-size dialog's two field texts as the source of truth and derives the orientation
 * and the checked size button from them. SetTexts parses both fields, sets portrait when the width
 * is below the height, and searches the table for a matching row; ChooseRow and Swap both end in
 * it. Finish turns the millimetre texts into design units, but only within the allowed sizes.
 */
#include "model/PageSizeChoice.h"

#include <algorithm>
#include <climits>

#include "platform/NumberText.h"

namespace {

wxString WholeText(int value) { return wxString::Format(wxS("%d"), value); }

}  // namespace

CPageSizeChoice::CPageSizeChoice(int width, int height)
{
    // Converts design units to whole millimetres by truncating, so a width of 1052 becomes 210.
    SetTexts(WholeText(width / 5), WholeText(height / 5));
}

int CPageSizeChoice::FieldValue(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // The limits INT_MIN / 5 and INT_MAX / 5 keep the multiplication by 5 in Finish within int.
    return static_cast<int>(pelmar::ParseIntegerPrefix(std::string_view(utf8.data(), utf8.length()), INT_MIN / 5,
                                                         INT_MAX / 5));
}

void CPageSizeChoice::SetTexts(const wxString& width, const wxString& height)
{
    m_widthText = width;
    m_heightText = height;
    const int w = FieldValue(width);
    const int h = FieldValue(height);
    // A square page counts as landscape.
    m_portrait = w < h;
    // A later row of the same size wins: the printer's A4 page over A4.
    for (int row = 0; row < CPageSizeTable::kRows; ++row) {
        const CPageSizeRow size = CPageSizeTable::Row(row);
        // Either orientation matches, so 420 by 297 and 297 by 420 both check row 1.
        if (std::max(w, h) == size.longSide && std::min(w, h) == size.shortSide)
            m_checkedRow = row;
    }
    m_edited = true;
}

void CPageSizeChoice::ChooseRow(int row)
{
    const CPageSizeRow size = CPageSizeTable::Row(row);
    m_checkedRow = row;
    // SetTexts searches the rows again. So choosing A4 while the printer page is also A4 leaves
    // the printer row checked.
    if (m_portrait)
        SetTexts(WholeText(size.shortSide), WholeText(size.longSide));
    else
        SetTexts(WholeText(size.longSide), WholeText(size.shortSide));
}

void CPageSizeChoice::ChooseLandscape()
{
    m_portrait = false;
    // Swap re-derives m_portrait from the swapped texts, which then agrees with the choice. A
    // square page is not swapped.
    if (FieldValue(m_widthText) < FieldValue(m_heightText))
        Swap();
    m_edited = true;
}

void CPageSizeChoice::ChoosePortrait()
{
    m_portrait = true;
    if (FieldValue(m_heightText) < FieldValue(m_widthText))
        Swap();
    m_edited = true;
}

void CPageSizeChoice::Swap()
{
    const wxString width = m_widthText;
    const wxString height = m_heightText;
    SetTexts(height, width);
}

void CPageSizeChoice::ChoosePrinterPage(int widthMm, int heightMm)
{
    CPageSizeTable::SetPrinterPage(widthMm, heightMm);
    ChooseRow(CPageSizeTable::kPrinterRow);
}

bool CPageSizeChoice::BeginsWithNumber(const wxString& text)
{
    std::size_t at = 0;
    // Skips the same blanks as isspace in the C locale: space, tab, line feed, vertical tab, form
    // feed and carriage return.
    while (at < text.length() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r')))
        ++at;
    if (at < text.length() && (text[at] == '+' || text[at] == '-'))
        ++at;
    return at < text.length() && text[at] >= '0' && text[at] <= '9';
}

CPageSizeChoice::Field CPageSizeChoice::FieldWithoutNumber() const
{
    if (!BeginsWithNumber(m_widthText))
        return Field::Width;
    if (!BeginsWithNumber(m_heightText))
        return Field::Height;
    return Field::None;
}

CPageSizeChoice::Field CPageSizeChoice::OversizedField() const
{
    if (FieldValue(m_widthText) > kMaximumMillimetres)
        return Field::Width;
    if (FieldValue(m_heightText) > kMaximumMillimetres)
        return Field::Height;
    return Field::None;
}

std::optional<wxSize> CPageSizeChoice::Finish() const
{
    // This check runs before the multiplication by 5. A zero or negative field falls below
    // kMinimumSize and gives nothing.
    if (OversizedField() != Field::None)
        return std::nullopt;
    const int width = FieldValue(m_widthText) * 5;
    const int height = FieldValue(m_heightText) * 5;
    if (width < kMinimumSize || height < kMinimumSize)
        return std::nullopt;
    return wxSize(width, height);
}
