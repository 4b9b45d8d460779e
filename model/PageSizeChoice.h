#pragma once
// What the page size dialog computes: the state of its fields and buttons as
// the user types, clicks a size of the table (model/PageSizeTable.h) or an
// orientation, and presses OK. Sizes of a sheet are in design units (5 per millimetre).
#include "model/DesignDetails.h"
#include "model/PageSizeTable.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <optional>

class CPageSizeChoice {
public:
    // Sizes smaller than this (design units) are no page.
    static constexpr int kMinimumSize = CDesignDetails::kMinSheetSize;
    // The whole millimetres a field takes: from the smallest page to the
    // largest sheet the program draws.
    static constexpr int kMinimumMillimetres = (kMinimumSize + 4) / 5;
    static constexpr int kMaximumMillimetres = CDesignDetails::kMaxSheetSize / 5;

    enum class Field { None, Width, Height };

    // Fills the fields with the sheet's size in whole millimetres, which
    // counts as an edit of them.
    CPageSizeChoice(int width, int height);

    wxString GetWidthText() const { return m_widthText; }
    wxString GetHeightText() const { return m_heightText; }
    // The size button that is checked (a table row), -1 for none.
    int GetCheckedRow() const { return m_checkedRow; }
    bool IsPortrait() const { return m_portrait; }
    bool IsEdited() const { return m_edited; }

    // The fields changed: the orientation and the size button follow.
    void SetTexts(const wxString& width, const wxString& height);
    // A size button: its sizes go into the fields in the chosen orientation.
    void ChooseRow(int row);
    // "Альбомная" and "Книжная": the fields swap when the size is the other way.
    void ChooseLandscape();
    void ChoosePortrait();
    // A printer chosen in the printer dialog, with its page in millimetres.
    void ChoosePrinterPage(int widthMm, int heightMm);

    // The first field (the width, then the height) whose text begins with no
    // number (empty, blank, a word): OK refuses it rather than end as a cancel.
    Field FieldWithoutNumber() const;
    // The first field (the width, then the height) whose number is larger
    // than kMaximumMillimetres: OK refuses it.
    Field OversizedField() const;
    // OK: the size in design units, nothing when a side is below the minimum
    // (OK then ends as a cancel) or above the largest sheet.
    std::optional<wxSize> Finish() const;

private:
    static int FieldValue(const wxString& text);
    // Whether FieldValue finds digits at the start of the text (after blanks
    // and one sign).
    static bool BeginsWithNumber(const wxString& text);
    void Swap();

    wxString m_widthText;
    wxString m_heightText;
    int m_checkedRow = -1;
    bool m_portrait = false;
    bool m_edited = false;
};
