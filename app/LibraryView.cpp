/*
 * Shows a symbol library as a scrolling list of rows, one per element, with its names and
 * descriptions in columns and a preview of its first entry on the right. CLibraryView ties a
 * wxView to a child frame that holds a RowsWindow. The window reads the library from the view at
 * each paint, resize and click, so a document update only has to resize it through OnUpdate.
 * Clicks set the library's current element. The right-click menu's commands come back to
 * RunCommand, which acts on that element or on the whole library and shows the store's report when
 * something fails.
 */
#include "app/LibraryView.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/menu.h>

#include "app/ChildFrame.h"
#include "app/LibraryDocument.h"
#include "app/LibraryPrintout.h"
#include "app/PrintSetup.h"
#include "app/SymbolPreview.h"
#include "objects/EditorServices.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"
#include "res/Menus.h"
#include "symbols/LibraryDoc.h"
#include "symbols/LibraryStore.h"
#include "symbols/OpenLibraries.h"

wxIMPLEMENT_DYNAMIC_CLASS(CLibraryView, wxView);

wxBEGIN_EVENT_TABLE(CLibraryView, wxView)
    EVT_MENU(ID_FILE_PRINT, CLibraryView::OnPrintCommand)
    EVT_MENU(ID_FILE_PRINT_DIRECT, CLibraryView::OnPrintCommand)
    EVT_MENU(ID_FILE_PRINT_PREVIEW, CLibraryView::OnPrintCommand)
    EVT_UPDATE_UI(ID_FILE_PRINT, CLibraryView::OnUpdatePrintCommand)
    EVT_UPDATE_UI(ID_FILE_PRINT_DIRECT, CLibraryView::OnUpdatePrintCommand)
    EVT_UPDATE_UI(ID_FILE_PRINT_PREVIEW, CLibraryView::OnUpdatePrintCommand)
wxEND_EVENT_TABLE()

int LibraryRowHeight(int clientHeight, int* rows)
{
    // The view's default zoom is 0.9.
    const int whole = static_cast<int>(clientHeight / 0.9);
    // Eight rows fill the view unless that makes a row taller than 125 or shorter than 50 pixels,
    // and then the count is refitted. For example, client 450 gives whole 500 and 8 rows of 62,
    // client 1200 gives whole 1333 and 10 rows of 133, and client 300 gives whole 333 and 6 rows
    // of 55.
    int n = 8;
    int h = whole / n;
    if (h > 125) {
        n = whole / 125;
        h = whole / n;
    } else if (h < 50) {
        n = whole / 50;
        // With under 50 pixels in all, as in a zero-height window, one 50-pixel row is kept, so
        // the height returned is never below 50 and callers can divide by it.
        if (n < 1) {
            n = 1;
            h = 50;
        } else {
            h = whole / n;
        }
    }
    if (rows)
        *rows = n;
    return h;
}

namespace {

const wxString kXmlFiles = wxS("XML Library file (*.xml)|*.xml|All files (*.*)|*.*");

// The rows: painted from the document at each paint, only those in sight.
class RowsWindow : public wxScrolledCanvas {
public:
    RowsWindow(wxWindow* parent, CLibraryView& view) : wxScrolledCanvas(parent, wxID_ANY), m_view(view)
    {
        // The paint background style is what wxAutoBufferedPaintDC in OnPaint expects, and it
        // keeps the toolkit from erasing the rows before each paint.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &RowsWindow::OnPaint, this);
        // A resize changes the row height, so the scroll rate and virtual size are redone; Skip
        // lets the default size handling go on.
        Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            UpdateSize();
            event.Skip();
        });
        Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
            Select(event.GetPosition());
            SetFocus();
        });
        Bind(wxEVT_RIGHT_DOWN, &RowsWindow::OnRightDown, this);
        // Commands from the popup menu of OnRightDown arrive here and go to the view.
        Bind(wxEVT_MENU, [this](wxCommandEvent& event) { m_view.RunCommand(event.GetId()); });
    }

    void UpdateSize()
    {
        CLibraryDoc* library = m_view.GetLibrary();
        const int h = LibraryRowHeight(GetClientSize().y);
        // One scroll unit is one row; the virtual height is the row count times the row height, or
        // zero without a library.
        SetScrollRate(0, h);
        SetVirtualSize(0, h * (library ? library->GetCount() : 0));
        Refresh();
    }

private:
    void Select(const wxPoint& point)
    {
        CLibraryDoc* library = m_view.GetLibrary();
        if (!library)
            return;
        // The unscrolled y divided by the row height is the row index. With rows of 62, a click at
        // y 130 picks row 2, and a click below the last row passes an index past the end.
        const int y = CalcUnscrolledPosition(point).y;
        library->SetCurrentElement(y / LibraryRowHeight(GetClientSize().y));
        Refresh();
    }

    void OnRightDown(wxMouseEvent& event)
    {
        // The row under the cursor is selected first, so the menu's commands act on it.
        Select(event.GetPosition());
        CLibraryDoc* library = m_view.GetLibrary();
        // With no library, element is false, and the short-circuits below never touch library.
        const bool element = library && library->FindElementByIndex(library->GetCurrentElement());
        wxMenu menu;
        menu.Append(CLibraryView::kDeleteElement, pelmar::ResourceText(3408))->Enable(element);
        auto* copyTo = new wxMenu;
        // Only as many open libraries are listed as the kCopyToFirst to kCopyToLast id range
        // holds. The view's own store is listed but disabled.
        for (int i = 0; i < GetOpenLibraryCount() && i <= CLibraryView::kCopyToLast - CLibraryView::kCopyToFirst; ++i)
            copyTo->Append(CLibraryView::kCopyToFirst + i, GetOpenLibraryAt(i)->GetPath())
                ->Enable(element && !library->UsesStore(GetOpenLibraryAt(i)));
        menu.AppendSubMenu(copyTo, pelmar::ResourceText(3409));
        menu.Append(CLibraryView::kExportElement, pelmar::ResourceText(3410))->Enable(element);
        menu.Append(CLibraryView::kExportAll, pelmar::ResourceText(3411));
        menu.Append(CLibraryView::kImport, pelmar::ResourceText(3412));
        PopupMenu(&menu, event.GetPosition());
    }

    void OnPaint(wxPaintEvent&)
    {
        wxAutoBufferedPaintDC dc(this);
        DoPrepareDC(dc);
        const wxSize client = GetClientSize();
        const wxPoint top = CalcUnscrolledPosition(wxPoint(0, 0));
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        CLibraryDoc* library = m_view.GetLibrary();
        if (!library)
            return;
        int rows = 0;
        const int h = LibraryRowHeight(client.y, &rows);
        const wxFont nameFont(wxFontInfo(wxSize(0, 16)).Family(wxFONTFAMILY_MODERN).FaceName(wxS("Courier New")));
        const wxFont descriptionFont(
            wxFontInfo(wxSize(0, 14)).Family(wxFONTFAMILY_MODERN).FaceName(wxS("Courier New")));
        // Only the rows in sight are drawn. With rows of 62, scrolled to 130 in a 450-high window,
        // rows 2 to 10 are painted, and the loop stops at the first row starting past the bottom
        // plus one row.
        const int first = std::max(0, top.y / h);
        for (int index = first; index < library->GetCount() && index * h < top.y + client.y + h; ++index) {
            CLibraryStoreNameSet* element = library->FindElementByIndex(index);
            const int y = index * h;
            const bool current = index == library->GetCurrentElement();
            dc.SetPen(*wxBLACK_PEN);
            // The current element's row is filled grey; an index with no element still gets its
            // frame.
            dc.SetBrush(current ? wxBrush(wxColour(0xC0, 0xC0, 0xC0)) : *wxWHITE_BRUSH);
            dc.DrawRectangle(0, y, client.x, h);
            if (!element)
                continue;
            // Names and descriptions in columns; a new column when the row is full.
            int x = 5;
            int line = 4;
            int column = 0;
            dc.SetTextForeground(*wxBLACK);
            for (const CLibraryStoreName& name : element->GetEntries()) {
                dc.SetFont(nameFont);
                dc.DrawText(name.m_name, x, y + line);
                const int nameWidth = dc.GetTextExtent(name.m_name).x;
                dc.SetFont(descriptionFont);
                dc.DrawText(name.m_description, x, y + line + 16);
                column = std::max({column, nameWidth, dc.GetTextExtent(name.m_description).x});
                // Each entry takes 35 pixels. Once line passes h - 40, the next entry starts a new
                // column 30 pixels right of the widest text so far. In a 133-pixel row, entries
                // sit at 4, 39 and 74, and the fourth opens a column; in a 62-pixel row, every
                // entry gets its own column.
                line += 35;
                if (line > h - 40) {
                    x += column + 30;
                    column = 0;
                    line = 4;
                }
            }
            // The preview starts 30 pixels past the text but never before x 250. It is drawn only
            // when more than 10 pixels of width remain and the element has an entry.
            const int textEnd = std::max(x + column + 30, 250);
            if (textEnd + 10 < client.x && element->GetCount() > 0) {
                PaintSymbolPreview(dc, wxRect(textEnd, y + 1, client.x - textEnd - 1, h - 2),
                                   element->GetEntry(0));
            }
        }
    }

    CLibraryView& m_view;
};

}  // namespace

bool CLibraryView::OnCreate(wxDocument* doc, long flags)
{
    if (!wxView::OnCreate(doc, flags))
        return false;
    CChildFrame* frame = CChildFrame::Open(doc, this, pelmar::res::kTextMenu);
    if (!frame)
        return false;
    // The rows window is a child of the frame, which destroys it; m_rows is the view's handle to
    // it for updates and refreshes.
    m_rows = new RowsWindow(frame, *this);
    CChildFrame::UpdateFrameTitles(doc);
    frame->Show(true);
    return true;
}

bool CLibraryView::OnClose(bool deleteWindow)
{
    // When the base close refuses, the frame stays open and false is returned.
    if (!wxView::OnClose(deleteWindow))
        return false;
    CChildFrame::CloseView(this, deleteWindow);
    return true;
}

CLibraryDoc* CLibraryView::GetLibrary() const
{
    // Null when the view has no document or a document of another class; the callers here check
    // for it.
    auto* document = dynamic_cast<CLibraryDocument*>(GetDocument());
    return document ? &document->GetLibrary() : nullptr;
}

wxPrintout* CLibraryView::OnCreatePrintout()
{
    CLibraryDoc* library = GetLibrary();
    return library ? new CLibraryPrintout(*library) : nullptr;
}

bool CLibraryView::PrintLibrary(int command)
{
    CLibraryDoc* library = GetLibrary();
    if (!library)
        return false;
    if (command == ID_FILE_PRINT_PREVIEW)
        return ShowPrintPreview(new CLibraryPrintout(*library), new CLibraryPrintout(*library), GetFrame());
    CLibraryPrintout printout(*library);
    // Other commands print a printout on the stack. The flag is true only for ID_FILE_PRINT, and
    // the printable-area callback ignores what it is given.
    return RunPrintJob(printout, [](PrintableAreaSource) {}, GetFrame(), command == ID_FILE_PRINT);
}

void CLibraryView::OnUpdate(wxView*, wxObject*)
{
    if (auto* rows = dynamic_cast<RowsWindow*>(m_rows))
        rows->UpdateSize();
}

void CLibraryView::RunCommand(int id)
{
    CLibraryDoc* library = GetLibrary();
    CLibraryStore* store = library ? library->GetStore() : nullptr;
    if (!store)
        return;
    const int current = library->GetCurrentElement();
    CLibraryStoreNameSet* element = library->FindElementByIndex(current);
    CEditorServices::FileRequest request;
    request.extension = wxS("xml");
    request.wildcard = kXmlFiles;
    if (id == kDeleteElement) {
        // Deleting needs an element and a yes to the question; when the delete fails, the store's
        // report is shown.
        if (!element || ShowResourceMessage(533, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        if (!library->DeleteElement(current))
            store->GetReport().Show();
        if (m_rows)
            m_rows->Refresh();
    } else if (id == kExportElement || id == kExportAll) {
        if (id == kExportElement && !element)
            return;
        request.save = true;
        // The suggested name is the element's first entry name, or the store's path when exporting
        // the whole library, with .xml added.
        request.name = (id == kExportElement ? element->GetEntries().front().m_name : store->GetPath()) + wxS(".xml");
        const wxString path = CEditorServices::Get().ChooseFile(request);
        if (path.empty())
            return;
        const bool written = id == kExportElement ? library->ExportCurrentElement(path) : library->ExportAll(path);
        if (!written)
            store->GetReport().Show();
    } else if (id == kImport) {
        request.mustExist = true;
        const wxString path = CEditorServices::Get().ChooseFile(request);
        // After an import, the report is shown on failure (a negative result) and also when the
        // import left entries in it.
        if (!path.empty() && (library->Import(path) < 0 || !store->GetReport().IsEmpty()))
            store->GetReport().Show();
    } else if (id >= kCopyToFirst && id <= kCopyToLast) {
        // The command id minus kCopyToFirst indexes the open libraries in the same order as the
        // popup's copy menu.
        CLibraryStore* target = GetOpenLibraryAt(id - kCopyToFirst);
        if (!element || !target || library->UsesStore(target))
            return;
        // Older libraries take nothing until they are converted.
        if (target->IsLegacyFormat()) {
            if (ShowResourceMessage(1116, MB_YESNO | MB_ICONQUESTION) != IDYES)
                return;
            CFileReport report;
            // The converted store replaces the target. Its report is shown whether or not the
            // conversion worked, and a null store ends the copy.
            target = ConvertLibraryToDb(target, report);
            report.Show();
            if (!target)
                return;
        }
        // Only a NotStored result shows the target's report.
        if (library->CopyElementTo(library->GetCurrentElement(), *target) == CLibraryDoc::SaveResult::NotStored)
            target->GetReport().Show();
    }
}
