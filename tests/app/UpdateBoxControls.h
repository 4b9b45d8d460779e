#pragma once
// "Библиотечный элемент" worked with the mouse as a person would: a button or
// field clicked in its middle, a cell of the parameter list, a page's tab.
#include <gtest/gtest.h>

#include <wx/notebook.h>

#include "DialogControls.h"
#include "EditorWindows.h"
#include "app/dialogs/DlgUpdateBox.h"

inline void ClickWindow(wxWindow* window)
{
    ASSERT_NE(window, nullptr);
    ClickScreen(ScreenCentre(*window));
}

inline void ClickCell(CDlgUpdateBox& box, int row, int column)
{
    const wxRect cell = box.GetCellScreenRect(row, column);
    ASSERT_FALSE(cell.IsEmpty()) << row << ", " << column;
    ClickScreen(cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2));
}

// The tab is found by asking the notebook what lies under each point of its
// strip, since the toolkit gives no rectangle for it.
inline void ClickTab(CDlgUpdateBox& box, size_t page)
{
    auto* book = Control<wxNotebook>(box, CDlgUpdateBox::kPagesId);
    ASSERT_NE(book, nullptr);
    for (int x = 0; x < book->GetSize().x; x += 2)
        for (int y = 2; y < 40; y += 2)
            if (book->HitTest(wxPoint(x, y)) == static_cast<int>(page)) {
                ClickScreen(book->ClientToScreen(wxPoint(x + 10, y + 4)));
                return;
            }
    ADD_FAILURE() << "no tab for page " << page;
}
