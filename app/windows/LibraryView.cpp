/*
 * Shows one library as a scrolling list of rows, one row per element, each with its names and a
 * drawing of its first entry, and runs the library window's commands on the current element. The
 * view makes its child frame and a private rows window inside it. The rows window asks the view
 * for the library at every paint, resize and click, so it keeps no copy of the elements. A click
 * makes a row the library's current element, and the commands read it from there. Row height comes
 * from LibraryRowHeight everywhere, so painting, scrolling and hit testing agree.
 */
#include "app/windows/LibraryView.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/menu.h>

#include "app/printing/LibraryPrintout.h"
#include "app/printing/PrintSetup.h"
#include "app/widgets/LibraryRowNames.h"
#include "app/widgets/MenuBuilder.h"
#include "app/widgets/PopupMenus.h"
#include "app/widgets/SymbolPreview.h"
#include "app/windows/ChildFrame.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/LibraryDocument.h"
#include "app/windows/SymbolDocument.h"
#include "objects/EditorServices.h"
#include "platform/FilesInUse.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"
#include "res/Menus.h"
#include "symbols/LibraryDoc.h"
#include "symbols/LibraryStore.h"
#include "symbols/OpenLibraries.h"

wxIMPLEMENT_DYNAMIC_CLASS(CLibraryView, wxView);

// Every print command goes to one handler and every element command to another, each receiving the
// command id; the copy-to ids form a range, so each open library's menu entry reaches the same
// handler.
wxBEGIN_EVENT_TABLE(CLibraryView, wxView)
    EVT_MENU(ID_FILE_PRINT, CLibraryView::OnPrintCommand)
    EVT_MENU(ID_FILE_PRINT_DIRECT, CLibraryView::OnPrintCommand)
    EVT_MENU(ID_FILE_PRINT_PREVIEW, CLibraryView::OnPrintCommand)
    EVT_UPDATE_UI(ID_FILE_PRINT, CLibraryView::OnUpdatePrintCommand)
    EVT_UPDATE_UI(ID_FILE_PRINT_DIRECT, CLibraryView::OnUpdatePrintCommand)
    EVT_UPDATE_UI(ID_FILE_PRINT_PREVIEW, CLibraryView::OnUpdatePrintCommand)
    EVT_MENU(ID_LIBRARY_NEW_ELEMENT, CLibraryView::OnElementCommand)
    EVT_MENU(ID_LIBRARY_EDIT_ELEMENT, CLibraryView::OnElementCommand)
    EVT_MENU(ID_LIBRARY_DELETE_ELEMENT, CLibraryView::OnElementCommand)
    EVT_MENU(ID_LIBRARY_ELEMENT_PROPERTIES, CLibraryView::OnElementCommand)
    EVT_MENU(ID_LIBRARY_DUPLICATE_ELEMENT, CLibraryView::OnElementCommand)
    EVT_MENU(ID_LIBRARY_EXPORT_ELEMENT, CLibraryView::OnElementCommand)
    EVT_MENU(ID_LIBRARY_EXPORT_ALL, CLibraryView::OnElementCommand)
    EVT_MENU(ID_LIBRARY_IMPORT, CLibraryView::OnElementCommand)
    EVT_MENU_RANGE(ID_LIBRARY_COPY_TO_FIRST, ID_LIBRARY_COPY_TO_LAST, CLibraryView::OnElementCommand)
    EVT_UPDATE_UI(ID_LIBRARY_NEW_ELEMENT, CLibraryView::OnUpdateElementCommand)
    EVT_UPDATE_UI(ID_LIBRARY_EDIT_ELEMENT, CLibraryView::OnUpdateElementCommand)
    EVT_UPDATE_UI(ID_LIBRARY_DELETE_ELEMENT, CLibraryView::OnUpdateElementCommand)
    EVT_UPDATE_UI(ID_LIBRARY_ELEMENT_PROPERTIES, CLibraryView::OnUpdateElementCommand)
    EVT_UPDATE_UI(ID_LIBRARY_DUPLICATE_ELEMENT, CLibraryView::OnUpdateElementCommand)
    EVT_UPDATE_UI(ID_LIBRARY_EXPORT_ELEMENT, CLibraryView::OnUpdateElementCommand)
    EVT_UPDATE_UI(ID_LIBRARY_EXPORT_ALL, CLibraryView::OnUpdateElementCommand)
    EVT_UPDATE_UI(ID_LIBRARY_IMPORT, CLibraryView::OnUpdateElementCommand)
    EVT_UPDATE_UI(ID_LIBRARY_COPY_TO_MENU, CLibraryView::OnUpdateElementCommand)
    EVT_UPDATE_UI_RANGE(ID_LIBRARY_COPY_TO_FIRST, ID_LIBRARY_COPY_TO_LAST, CLibraryView::OnUpdateElementCommand)
wxEND_EVENT_TABLE()

int LibraryRowHeight(int clientHeight, int* rows)
{
    // The view's default zoom is 0.9.
    const int whole = static_cast<int>(clientHeight / 0.9);
    // Starts from eight rows of the unzoomed height and keeps a row between 50 and 125 pixels by
    // changing the count. Client 450 gives whole 500 and eight rows of 62. Client 1350 gives whole
    // 1500; 187 is too tall, so 12 rows of 125. Client 180 gives whole 200; 25 is too short, so 4
    // rows of 50.
    int n = 8;
    int h = whole / n;
    if (h > 125) {
        n = whole / 125;
        h = whole / n;
    } else if (h < 50) {
        n = whole / 50;
        // When the unzoomed height is under 50, for example client 30 giving whole 33 and n 0, one
        // row of 50 is returned instead of dividing by zero.
        if (n < 1) {
            n = 1;
            h = 50;
        } else {
            h = whole / n;
        }
    }
    // rows may be null when only the height is wanted.
    if (rows)
        *rows = n;
    return h;
}

namespace {

// Registered as the view's clipboard format in OnCreate.
const wxString kClipboardFormatName = wxS("Tavro Symbol");

// The rows: painted from the document at each paint, only those in sight.
class RowsWindow : public wxScrolledCanvas {
public:
    // Made at the size of the window it fills: at the toolkit's default size
    // its scroll bars do not fit, and the toolkit says so.
    RowsWindow(wxWindow* parent, CLibraryView& view)
        : wxScrolledCanvas(parent, wxID_ANY, wxDefaultPosition, parent->GetClientSize()), m_view(view)
    {
        // The buffered DC in OnPaint clears and draws every pixel itself, so the paint background
        // style keeps the toolkit from erasing first.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &RowsWindow::OnPaint, this);
        // A new height changes the row height, so the scroll rate and virtual size are recomputed;
        // Skip lets the canvas handle the resize as well.
        Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            UpdateSize();
            event.Skip();
        });
        Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
            Select(event.GetPosition());
            // Focus follows the click, so keys go to the rows.
            SetFocus();
        });
        // The press before it has selected the row.
        Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& event) {
            Select(event.GetPosition());
            m_view.RunCommand(ID_LIBRARY_EDIT_ELEMENT);
        });
        Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& event) {
            // The row under the pointer becomes current before the menu is built, so the menu's
            // commands act on it.
            Select(event.GetPosition());
            // Its commands go up to the window's view like the menu bar's.
            std::unique_ptr<wxMenu> menu = m_view.BuildRowMenu();
            // Nothing shows when the menu resource yields no menu or no pop-up menu service is
            // installed.
            if (CPopupMenus* menus = CPopupMenus::Installed(); menu && menus)
                menus->ShowMenu(*this, *menu, pelmar::res::kLibraryContextMenu, event.GetPosition());
        });
    }

    // Scrolls by whole rows and sets the virtual height to row height times element count, zero
    // with no library; 30 elements of 62 pixels give 1860.
    void UpdateSize()
    {
        CLibraryDoc* library = m_view.GetLibrary();
        const int h = LibraryRowHeight(GetClientSize().y);
        SetScrollRate(0, h);
        SetVirtualSize(0, h * (library ? library->GetCount() : 0));
        Refresh();
    }

private:
    // Turns a window point into a row index by unscrolling it and dividing by the row height. With
    // rows of 62 scrolled down 124 pixels, a click at y 10 becomes y 134 and picks row 2.
    void Select(const wxPoint& point)
    {
        CLibraryDoc* library = m_view.GetLibrary();
        if (!library)
            return;
        const int y = CalcUnscrolledPosition(point).y;
        library->SetCurrentElement(y / LibraryRowHeight(GetClientSize().y));
        Refresh();
    }

    void OnPaint(wxPaintEvent&)
    {
        wxAutoBufferedPaintDC dc(this);
        // Shifts the DC by the scroll position, so rows are drawn at their unscrolled positions.
        DoPrepareDC(dc);
        const wxSize client = GetClientSize();
        const wxPoint top = CalcUnscrolledPosition(wxPoint(0, 0));
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        CLibraryDoc* library = m_view.GetLibrary();
        if (!library)
            return;
        const int h = LibraryRowHeight(client.y);
        // The first row painted is the one holding the top of the visible area.
        const int first = std::max(0, top.y / h);
        // Stops after the last element, or once a row starts more than one row height below the
        // visible bottom, so at most one row beyond sight is drawn.
        for (int index = first; index < library->GetCount() && index * h < top.y + client.y + h; ++index) {
            CLibraryStoreNameSet* element = library->FindElementByIndex(index);
            const int y = index * h;
            // The row, grey when current; its names and its picture lie over it.
            dc.SetPen(*wxBLACK_PEN);
            dc.SetBrush(index == library->GetCurrentElement() ? wxBrush(wxColour(0xC0, 0xC0, 0xC0)) : *wxWHITE_BRUSH);
            dc.DrawRectangle(0, y, client.x, h);
            // An index with no element still gets its empty frame.
            if (!element)
                continue;
            // The value returned after painting the names is used as the picture's left edge.
            const int pictureAt = PaintLibraryRowNames(dc, *element, y, h, 1);
            // Scaled to the row's whole width, centred in what the names leave.
            if (element->GetCount() > 0)
                PaintSymbolDrawing(dc, wxRect(pictureAt, y, client.x - pictureAt, h), element->GetEntry(0),
                                   kLibraryRowPreview, client.x);
        }
    }

    CLibraryView& m_view;
};

}  // namespace

bool CLibraryView::OnCreate(wxDocument* doc, long flags)
{
    if (!wxView::OnCreate(doc, flags))
        return false;
    // The view fails to be created when the base call or the frame fails.
    CChildFrame* frame = CChildFrame::Open(doc, this, pelmar::res::kLibraryMenu);
    if (!frame)
        return false;
    // The frame is the rows window's parent, so the frame's destruction takes the rows window with
    // it.
    m_rows = new RowsWindow(frame, *this);
    frame->SetKeyboardWindow(m_rows);
    m_clipboardFormat = wxDataFormat(kClipboardFormatName);
    // The document's title, set to the store's path before the view was made, reaches the frame
    // here, before it is shown.
    CChildFrame::UpdateFrameTitles(doc);
    frame->Show(true);
    return true;
}

bool CLibraryView::OnClose(bool deleteWindow)
{
    // The base close may refuse; only when it agrees is the frame handed to
    // CChildFrame::CloseView.
    if (!wxView::OnClose(deleteWindow))
        return false;
    CChildFrame::CloseView(this, deleteWindow);
    return true;
}

CLibraryDoc* CLibraryView::GetLibrary() const
{
    // Null when there is no document or it is of another kind; every caller in this file checks
    // for that.
    auto* document = dynamic_cast<CLibraryDocument*>(GetDocument());
    return document ? &document->GetLibrary() : nullptr;
}

wxPrintout* CLibraryView::OnCreatePrintout()
{
    CLibraryDoc* library = GetLibrary();
    // Returns a new printout for the framework to use, or null without a library.
    return library ? new CLibraryPrintout(*library) : nullptr;
}

bool CLibraryView::PrintLibrary(int command)
{
    CLibraryDoc* library = GetLibrary();
    if (!library)
        return false;
    // Preview gets two new printouts on the heap; the other two commands print from one on the
    // stack, telling RunPrintJob whether the command was ID_FILE_PRINT.
    if (command == ID_FILE_PRINT_PREVIEW)
        return ShowPrintPreview(new CLibraryPrintout(*library), new CLibraryPrintout(*library), GetFrame());
    CLibraryPrintout printout(*library);
    return RunPrintJob(printout, command == ID_FILE_PRINT);
}

void CLibraryView::OnUpdate(wxView*, wxObject*)
{
    // Each library change reaches this through UpdateAllViews; m_rows is checked as a RowsWindow
    // because that type is private to this file.
    if (auto* rows = dynamic_cast<RowsWindow*>(m_rows))
        rows->UpdateSize();
}

std::unique_ptr<wxMenu> CLibraryView::BuildRowMenu() const
{
    // With no menu, or no copy-to submenu, the menu comes back as built, which may be null.
    std::unique_ptr<wxMenu> menu = BuildContextMenu(pelmar::res::kLibraryContextMenu);
    wxMenuItem* copyTo = menu ? menu->FindItem(ID_LIBRARY_COPY_TO_MENU) : nullptr;
    if (!copyTo || !copyTo->GetSubMenu())
        return menu;
    // Adds one entry per open library, labelled with its path and numbered kCopyToFirst plus its
    // index, for no more libraries than the id range holds. The view's own library is listed too,
    // and CanRunCommand refuses it.
    for (int i = 0; i < GetOpenLibraryCount() && i <= kCopyToLast - kCopyToFirst; ++i)
        copyTo->GetSubMenu()->Append(kCopyToFirst + i, GetOpenLibraryAt(i)->GetPath());
    return menu;
}

bool CLibraryView::CanRunCommand(int id) const
{
    CLibraryDoc* library = GetLibrary();
    // No command runs without a library that has a store.
    if (!library || !library->GetStore())
        return false;
    // True when the current index resolves to an element, which every command acting on one
    // element needs; new, import and export-all need only the store.
    const bool element = library->FindElementByIndex(library->GetCurrentElement()) != nullptr;
    if (id >= kCopyToFirst && id <= kCopyToLast) {
        // Into another open library only.
        CLibraryStore* target = GetOpenLibraryAt(id - kCopyToFirst);
        return element && target && !library->UsesStore(target);
    }
    switch (id) {
    case ID_LIBRARY_DELETE_ELEMENT:
    case ID_LIBRARY_EXPORT_ELEMENT:
    case ID_LIBRARY_COPY_TO_MENU: return element;
    case ID_LIBRARY_EXPORT_ALL:
    case ID_LIBRARY_IMPORT:
    case ID_LIBRARY_NEW_ELEMENT: return true;
    case ID_LIBRARY_EDIT_ELEMENT:
    case ID_LIBRARY_ELEMENT_PROPERTIES:
    case ID_LIBRARY_DUPLICATE_ELEMENT: return element;
    default: return false;
    }
}

void CLibraryView::RunCommand(int id)
{
    // Because of this check, library and store are not null below.
    if (!CanRunCommand(id))
        return;
    CLibraryDoc* library = GetLibrary();
    CLibraryStore* store = library->GetStore();
    const int current = library->GetCurrentElement();
    CLibraryStoreNameSet* element = library->FindElementByIndex(current);
    // One file request serves both export and import: XML files with the filter from string 3172,
    // and each branch adds whether it saves or needs an existing file.
    CEditorServices::FileRequest request;
    request.extension = wxS("xml");
    request.wildcard = pelmar::LoadResourceString(3172);
    if (id == ID_LIBRARY_NEW_ELEMENT || id == ID_LIBRARY_EDIT_ELEMENT) {
        // In a symbol-editor window of its own; its save stores it here.
        wxDocManager* manager = GetDocumentManager();
        // The symbol editor opens in a window of the template that makes design documents, found
        // through that document's class.
        wxDocTemplate* designTemplate = manager ? manager->FindTemplate(CLASSINFO(CDesignDocument)) : nullptr;
        // -1 asks for a new element; otherwise the current one is edited, and the callback shows
        // the symbol document it receives.
        library->EditElement(id == ID_LIBRARY_NEW_ELEMENT ? -1 : current,
                             [designTemplate](std::unique_ptr<CTavrinMultiSymbolDoc> symbol) {
                                 OpenSymbolDocument(designTemplate, std::move(symbol));
                             });
    } else if (id == ID_LIBRARY_DUPLICATE_ELEMENT || id == ID_LIBRARY_ELEMENT_PROPERTIES) {
        // Through the properties dialog; once stored, the store's change
        // makes the element stored the current one.
        const CLibraryDoc::SaveResult result =
            id == ID_LIBRARY_DUPLICATE_ELEMENT
                ? library->DuplicateElement(current, ElementPropertiesQuestion(store), &AskStoreReadWithErrors)
                : library->ShowElementProperties(current, ElementPropertiesQuestion(store), &AskStoreReadWithErrors);
        // An element that was not stored shows the store's report when it has entries, and message
        // 1116 otherwise.
        if (result == CLibraryDoc::SaveResult::NotStored) {
            if (!store->GetReport().IsEmpty())
                store->GetReport().Show();
            else
                ShowResourceMessage(1116, MB_ICONEXCLAMATION);
        }
    } else if (id == kDeleteElement) {
        // Nothing is deleted unless message 533 is answered Yes.
        if (!element || ShowResourceMessage(533, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        // A failed delete shows the store's report; the rows repaint either way.
        if (!library->DeleteElement(current))
            store->GetReport().Show();
        if (m_rows)
            m_rows->Refresh();
    } else if (id == kExportElement || id == kExportAll) {
        if (id == kExportElement && !element)
            return;
        request.save = true;
        // The proposed name is the first entry's name of the element, or the store's path for a
        // whole-library export, with .xml appended; an element first named R1 proposes R1.xml.
        request.name = (id == kExportElement ? element->GetEntries().front().m_name : store->GetPath()) + wxS(".xml");
        const wxString path = CEditorServices::Get().ChooseFile(request);
        // An empty path stops the export, and so does a refusal from MayWriteOutput.
        if (path.empty() || !pelmar::MayWriteOutput(path, pelmar::OutputKind::Other))
            return;
        const bool written = id == kExportElement ? library->ExportCurrentElement(path) : library->ExportAll(path);
        if (!written)
            store->GetReport().Show();
    } else if (id == kImport) {
        request.mustExist = true;
        const wxString path = CEditorServices::Get().ChooseFile(request);
        // The report is shown when Import returns a negative value, and also after an import that
        // left entries in the report.
        if (!path.empty() && (library->Import(path) < 0 || !store->GetReport().IsEmpty()))
            store->GetReport().Show();
    } else if (id >= kCopyToFirst && id <= kCopyToLast) {
        CLibraryStore* target = GetOpenLibraryAt(id - kCopyToFirst);
        if (!element || !target || library->UsesStore(target))
            return;
        // Older libraries take nothing until they are converted.
        if (target->IsLegacyFormat()) {
            // Conversion runs only after a Yes to message 1116; the converter's report is shown
            // whatever the outcome, and a null store stops the copy.
            if (ShowResourceMessage(1116, MB_YESNO | MB_ICONQUESTION) != IDYES)
                return;
            CFileReport report;
            target = ConvertLibraryToDb(target, report);
            report.Show();
            if (!target)
                return;
        }
        // After a conversion the copy goes into the converted store; a copy that was not stored
        // shows that store's report.
        if (library->CopyElementTo(library->GetCurrentElement(), *target, ElementPropertiesQuestion(target),
                                   &AskStoreReadWithErrors) == CLibraryDoc::SaveResult::NotStored)
            target->GetReport().Show();
    }
}
