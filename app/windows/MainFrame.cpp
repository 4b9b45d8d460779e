#include "app/windows/MainFrame.h"

#include <wx/app.h>
#include <wx/aui/auibar.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include "app/widgets/AcceleratorFilter.h"
#include "app/widgets/EditToolbar.h"
#include "app/windows/DesignDocument.h"
#include "app/widgets/MenuBuilder.h"
#include "app/widgets/ModalDialogWatch.h"
#include "app/widgets/PerspectiveBounds.h"
#include "app/widgets/RecentFiles.h"
#include "app/widgets/SymbolChooserBar.h"
#include "app/widgets/WindowMenu.h"
#include "model/TavrinRegistry.h"
#include "objects/AutoSave.h"
#include "platform/StringTable.h"
#include "res/CommandIds.h"
#include "res/Menus.h"

namespace {

const wxString kSettings = wxS("Settings");
const wxString kLayout = wxS("Layout");
const wxString kMainFrame = wxS("MainFrame");
const wxString kPlacement = wxS("WP");

// The bar a toggle command shows and hides.
int BarOfToggle(int command)
{
    switch (command) {
    case ID_VIEW_FILE_BAR: return IDW_FILE_BAR;
    case ID_VIEW_MAIN_BAR: return IDW_MAIN_BAR;
    case ID_VIEW_BLOCKS_BAR: return IDW_BLOCKS_BAR;
    case ID_VIEW_DRAWING_BAR: return IDW_DRAWING_BAR;
    case ID_VIEW_BUS_BAR: return IDW_BUS_BAR;
    case ID_VIEW_ELEMENTS_BAR: return IDW_ELEMENTS_BAR;
    case ID_VIEW_POSITION_BAR: return IDW_POSITION_BAR;
    default: return 0;
    }
}

wxString BarCaption(int barId)
{
    switch (barId) {
    case IDW_FILE_BAR: return pelmar::LoadResourceString(3152);
    case IDW_MAIN_BAR: return pelmar::LoadResourceString(3153);
    case IDW_BLOCKS_BAR: return pelmar::LoadResourceString(3154);
    case IDW_DRAWING_BAR: return pelmar::LoadResourceString(3155);
    case IDW_BUS_BAR: return pelmar::LoadResourceString(3156);
    case IDW_ELEMENTS_BAR: return pelmar::LoadResourceString(3157);
    case IDW_POSITION_BAR: return pelmar::LoadResourceString(3158);
    default: return wxString();
    }
}

}  // namespace

CMainFrame::CMainFrame(wxDocManager* manager, CRecentFiles& recentFiles, std::function<void()> autoSaveAll)
    : wxDocMDIParentFrame(manager, nullptr, wxID_ANY, pelmar::LoadResourceString(57344), wxPoint(150, 50),
                          wxSize(1000, 750)),
      m_recentFiles(recentFiles),
      m_autoSaveAll(std::move(autoSaveAll))
{
    for (std::span<const int> menus : {pelmar::res::MenuIds(), pelmar::res::ContextMenuIds()}) {
        for (int menu : menus) {
            for (const auto& entry : pelmar::res::Menu(menu)) {
                if (entry.id != 0)
                    m_commands.insert(entry.id);
            }
        }
    }
    for (const auto& accel : pelmar::res::Accelerators())
        m_commands.insert(accel.command);
    for (const auto& bar : pelmar::res::Toolbars()) {
        for (int button : bar.buttons) {
            if (button != 0)
                m_commands.insert(button);
        }
    }
    for (int id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_LAST; ++id)
        m_commands.insert(id);

    m_windowMenu = std::make_unique<CWindowMenu>(*this);
    GiveMenuBar(this, pelmar::res::kMainMenu);
    CreateBars();
    m_acceleratorFilter = std::make_unique<CAcceleratorFilter>(*this);
    m_propertyWindow = new CEditToolbar(this, m_acceleratorFilter.get());
    m_lastRect = GetScreenRect();

    Bind(wxEVT_MENU, &CMainFrame::OnBarToggle, this, ID_VIEW_FILE_BAR, ID_VIEW_BUS_BAR);
    Bind(wxEVT_MENU, &CMainFrame::OnBarToggle, this, ID_VIEW_ELEMENTS_BAR);
    Bind(wxEVT_MENU, &CMainFrame::OnBarToggle, this, ID_VIEW_POSITION_BAR);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { RecalcLayout(); }, ID_RECALC_LAYOUT);
    Bind(wxEVT_MENU, &CWindowMenu::OnCommand, m_windowMenu.get(), ID_WINDOW_FIRST, ID_WINDOW_LAST);
    Bind(wxEVT_UPDATE_UI, &CWindowMenu::OnUpdate, m_windowMenu.get(), ID_WINDOW_FIRST, ID_WINDOW_LAST);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateCommand, this);
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnCloseFrame, this);
    Bind(wxEVT_MOVE, &CMainFrame::OnMoveOrSize, this);
    // The bar layout's manager sits in front of this window's own handlers
    // and keeps size events to itself: they are caught on their way to it.
    m_aui.Bind(wxEVT_SIZE, &CMainFrame::OnMoveOrSize, this);
    Bind(wxEVT_IDLE, &CMainFrame::OnIdleTitle, this);

    m_timer = std::make_unique<CAutoSaveWxTimer>(this);
    // A tick inside a dialog's or message box's loop would save under it, and
    // a save clears the design's report that a box may be walking: it waits
    // for the next tick.
    WatchModalDialogs();
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (!IsModalDialogOpen())
            OnAutoSaveTick(m_autoSaveAll);
    }, kAutoSaveTimerId);
}

CMainFrame::~CMainFrame()
{
    // The window can go before the editor stops (closed by the user): the
    // installed timer must not outlive it.
    if (CAutoSaveTimer* installed = SetAutoSaveTimer(nullptr); installed != m_timer.get())
        SetAutoSaveTimer(installed);
    m_aui.UnInit();
}

CAutoSaveTimer& CMainFrame::GetAutoSaveTimer() { return *m_timer; }

// ---- bars ---------------------------------------------------------------------------------

void CMainFrame::CreateBars()
{
    m_aui.SetManagedWindow(this);
    // Under GTK a repaint inside a document window (every mouse move that
    // changes the sheet view) reaches the frame as well, and the docks' art
    // would be drawn again whole. A region the document area covers shows
    // nothing of the frame's own: it is left to the windows on top.
    m_aui.Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
        wxWindow* client = GetClientWindow();
        const wxRect box = GetUpdateRegion().GetBox();
        // (No paint context is made for nothing: under GTK an unanswered
        // paint leaves nothing pending, and making one asks the theme.)
        if (client && client->IsShown() && !box.IsEmpty() && client->GetRect().Contains(box))
            return;
        event.Skip();
    });

    // The elements bar: the open libraries' symbols, to choose one to place.
    m_elementsBar = new CSymbolChooserBar(this, this);
    m_aui.AddPane(m_elementsBar, wxAuiPaneInfo()
                                     .Name(PaneName(IDW_ELEMENTS_BAR))
                                     .Caption(BarCaption(IDW_ELEMENTS_BAR))
                                     .Left()
                                     .Layer(1)
                                     .BestSize(220, 400)
                                     .MinSize(120, 100)
                                     .TopDockable(false)
                                     .BottomDockable(false)
                                     .RightDockable(false)
                                     .CloseButton(true));

    int position = 0;
    for (const auto& bar : pelmar::res::Toolbars())
        CreateToolbar(bar.id, bar.buttons, bar.visibleAtFirstStart, position++);

    // The cursor-position bar: one text, docked in the same row, hidden at first.
    m_positionBar = new wxPanel(this, wxID_ANY);
    // Its size is fixed by the bar: a new text on every mouse move must not
    // lay the frame out again.
    m_positionText = new wxStaticText(m_positionBar, wxID_ANY, wxS("0.0 , 0.0") + pelmar::LoadResourceString(2772),
                                      wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    auto* positionSizer = new wxBoxSizer(wxHORIZONTAL);
    positionSizer->Add(m_positionText, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    m_positionBar->SetSizer(positionSizer);
    const wxSize positionSize(m_positionBar->GetTextExtent(wxS("-00000.0 , -00000.0 mm")).x + 12, 24);
    m_aui.AddPane(m_positionBar, wxAuiPaneInfo()
                                     .Name(PaneName(IDW_POSITION_BAR))
                                     .Caption(BarCaption(IDW_POSITION_BAR))
                                     .ToolbarPane()
                                     .Top()
                                     .Row(0)
                                     .Position(position)
                                     .BestSize(positionSize)
                                     .MinSize(positionSize)
                                     .Hide());

    // Status bar: the prompt, then Caps Lock, Num Lock and Scroll Lock.
    CreateStatusBar(4);
    const int widths[] = {-1, 40, 40, 40};
    GetStatusBar()->SetStatusWidths(4, widths);

    const wxString saved = CAppProfile::GetString(kSettings, kLayout);
    if (!saved.empty())
        m_aui.LoadPerspective(BoundedPerspective(saved, wxGetClientDisplayRect(), wxGetClientDisplayRect().GetSize()),
                              false);
    m_aui.Update();
}

void CMainFrame::CreateToolbar(int barId, std::span<const int> buttons, bool visible, int position)
{
    auto* bar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER);
    bar->SetToolBitmapSize(FromDIP(wxSize(16, 16)));
    for (int command : buttons) {
        if (command == 0) {
            bar->AddSeparator();
            continue;
        }
        const wxString tip = CommandToolTip(command).empty() ? CommandMenuText(command, pelmar::res::kDesignMenu)
                                                             : CommandToolTip(command);
        bar->AddTool(command, tip, ToolbarBitmap(command), tip, IsCheckCommand(command) ? wxITEM_CHECK : wxITEM_NORMAL);
    }
    bar->Realize();
    m_aui.AddPane(bar, wxAuiPaneInfo()
                           .Name(PaneName(barId))
                           .Caption(BarCaption(barId))
                           .ToolbarPane()
                           .Top()
                           .Row(0)
                           .Position(position)
                           .Show(visible));
}

wxString CMainFrame::PaneName(int barId) const { return wxString::Format("Bar%d", barId); }

wxWindow* CMainFrame::GetBar(int barId) const
{
    const wxAuiPaneInfo& pane = const_cast<wxAuiManager&>(m_aui).GetPane(PaneName(barId));
    return pane.IsOk() ? pane.window : nullptr;
}

bool CMainFrame::IsBarShown(int barId) const
{
    const wxAuiPaneInfo& pane = const_cast<wxAuiManager&>(m_aui).GetPane(PaneName(barId));
    return pane.IsOk() && pane.IsShown();
}

void CMainFrame::ShowBar(int barId, bool show)
{
    wxAuiPaneInfo& pane = m_aui.GetPane(PaneName(barId));
    if (!pane.IsOk())
        return;
    if (show && !pane.IsShown())
        CBarRows::PlaceAtRowEnd(m_aui, pane.name);
    pane.Show(show);
    m_aui.Update();
    FitBars();
}

void CMainFrame::FitBars()
{
    if (m_barRows.Fit(m_aui, GetClientSize().x))
        m_aui.Update();
}

void CMainFrame::OnBarToggle(wxCommandEvent& event)
{
    const int bar = BarOfToggle(event.GetId());
    ShowBar(bar, !IsBarShown(bar));
}

void CMainFrame::RecalcLayout()
{
    const int width = m_elementsBar->TakeWidthChange();
    wxAuiPaneInfo& pane = m_aui.GetPane(m_elementsBar);
    if (width <= 0 || !pane.IsOk() || !pane.IsDocked()) {
        m_aui.Update();
        return;
    }
    pane.BestSize(width, pane.best_size.y);
    // A dock keeps the size it was laid out with; its size is one entry of
    // the layout's text, so the new width goes in there.
    wxString layout = m_aui.SavePerspective();
    const wxString key =
        wxString::Format(wxS("dock_size(%d,%d,%d)="), pane.dock_direction, pane.dock_layer, pane.dock_row);
    const size_t at = layout.find(key);
    if (at == wxString::npos) {
        m_aui.Update();
        return;
    }
    const size_t end = layout.find('|', at);
    layout.replace(at, end == wxString::npos ? wxString::npos : end - at, key + wxString::Format(wxS("%d"), width));
    m_aui.LoadPerspective(layout, true);
    FitBars();
}

CLibraryStoreName* CMainFrame::GetChosenSymbol() { return m_elementsBar->GetChosenName(); }


void CMainFrame::SetPositionText(const wxString& text)
{
    if (m_positionText->GetLabel() != text)
        m_positionText->SetLabel(text);
}

wxString CMainFrame::GetPositionText() const { return m_positionText->GetLabel(); }

// ---- commands' state ------------------------------------------------------------------

void CMainFrame::OnUpdateCommand(wxUpdateUIEvent& event)
{
    const int id = event.GetId();
    if (!IsCommand(id)) {
        event.Skip();
        return;
    }
    if (const int bar = BarOfToggle(id)) {
        event.Enable(true);
        event.Check(IsBarShown(bar));
        return;
    }
    wxDocument* document = GetDocumentManager() ? GetDocumentManager()->GetCurrentDocument() : nullptr;
    switch (id) {
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_FILE_PRINT_SETUP:
    case ID_APP_EXIT:
    case ID_APP_ABOUT:
    case ID_RECALC_LAYOUT:
    case ID_HELP_CONTENTS:
    case ID_HELP_MANUAL:
    case ID_HELP_USER_GUIDE:
    case ID_HELP_WEB_SITE:
    case ID_LIBRARIES:
        event.Enable(true);
        return;
    case ID_FILE_CLOSE:
        event.Enable(document != nullptr);
        return;
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
        // A library window's elements are stored as they are edited, and the
        // text viewer only shows its file: a design or an element saves.
        event.Enable(dynamic_cast<CDesignDocument*>(document) != nullptr);
        return;
    default:
        break;
    }
    if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST) {
        event.Enable(!m_recentFiles.PathOf(id).empty());
        return;
    }
    // Everything else belongs to a window, view or document that answers for
    // it; what none of them answered is not available here and now (a part
    // still to come; mail, which the program has no address for yet).
    event.Enable(false);
    // Nor is a tool's button left pressed where its tool cannot be.
    if (IsCheckCommand(id))
        event.Check(false);
}

// ---- placement and closing ----------------------------------------------------------

void CMainFrame::OnMoveOrSize(wxEvent& event)
{
    event.Skip();
    if (IsIconized())
        return;
    if (!IsMaximized() && !IsFullScreen())
        m_normalRect = GetRect();
    const wxRect now = GetScreenRect();
    if (m_propertyWindow)
        m_propertyWindow->FollowOwner(m_lastRect, now);
    m_lastRect = now;
    if (event.GetEventType() != wxEVT_SIZE)
        return;
    CTavrinRegistry::SetMaximize(IsMaximized());
    // The bars are fitted once the manager has laid them out for the new size.
    if (!m_fitBarsPending) {
        m_fitBarsPending = true;
        CallAfter([this] {
            m_fitBarsPending = false;
            FitBars();
        });
    }
}

CWindowPlacement CMainFrame::GetPlacement() const
{
    const wxRect rect = m_normalRect.IsEmpty() ? GetRect() : m_normalRect;
    return {rect.x, rect.y, rect.width, rect.height, IsMaximized()};
}

void CMainFrame::RestorePlacement()
{
    const wxRect screen = wxGetClientDisplayRect();
    auto stored = CWindowPlacement::FromText(CAppProfile::GetString(kMainFrame, kPlacement));
    if (stored)
        stored = stored->FittedTo(screen.x, screen.y, screen.width, screen.height);
    if (stored) {
        SetSize(stored->x, stored->y, stored->width, stored->height);
        m_normalRect = wxRect(stored->x, stored->y, stored->width, stored->height);
        if (stored->maximized)
            Maximize(true);
        FitDocksToWindow();
        return;
    }
    const wxRect rect(150, 50, static_cast<int>(0.7 * screen.width), static_cast<int>(0.8 * screen.height));
    SetSize(rect);
    m_normalRect = rect;
    FitDocksToWindow();
}

void CMainFrame::FitDocksToWindow()
{
    // A dock the profile made wider than half the window would hide the sheets.
    const wxString now = m_aui.SavePerspective();
    const wxString bounded = BoundedPerspective(now, wxGetClientDisplayRect(), GetClientSize());
    bool changed = bounded != now;
    if (changed)
        m_aui.LoadPerspective(bounded, false);
    // So would a pane the profile made larger than the window: a toolbar takes
    // its own size again (nobody sizes it by hand), the elements bar half the window.
    const wxSize window = GetClientSize();
    wxAuiPaneInfoArray& panes = m_aui.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        wxAuiPaneInfo& pane = panes.Item(i);
        if (!pane.window)
            continue;
        const bool tooLarge = pane.best_size.x > window.x || pane.best_size.y > window.y ||
                              pane.min_size.x > window.x || pane.min_size.y > window.y;
        if (!tooLarge)
            continue;
        const auto* toolbar = dynamic_cast<const wxAuiToolBar*>(pane.window);
        const wxSize fitted = toolbar            ? toolbar->GetHintSize(pane.dock_direction)
                              : pane.IsToolbar() ? pane.window->GetBestSize()
                                                 : window / 2;
        pane.best_size = fitted;
        pane.min_size = wxSize(std::min(pane.min_size.x, fitted.x), std::min(pane.min_size.y, fitted.y));
        changed = true;
    }
    if (changed)
        m_aui.Update();
}

void CMainFrame::SaveState()
{
    // Kept as the user arranged the bars: the next window may be wider.
    m_barRows.Unwrap(m_aui);
    CAppProfile::WriteString(kSettings, kLayout, m_aui.SavePerspective());
    FitBars();
    CAppProfile::WriteString(kMainFrame, kPlacement, GetPlacement().ToText());
}

void CMainFrame::OnCloseFrame(wxCloseEvent& event)
{
    // Every question is asked before the first window closes: the framework
    // would close each document as soon as it had its answer, and a Cancel
    // at the second would come after the first was gone.
    if (event.CanVeto() && GetDocumentManager() && !AskBeforeClosingAll(*GetDocumentManager())) {
        event.Veto();
        return;
    }
    SaveState();
    event.Skip();  // the document frame closes every document, unchanged by now
}

void CMainFrame::OnInternalIdle()
{
    // A design whose file could not be read has its window made and taken
    // down again before the next idle round, but wx still means to bring
    // "the window just inserted", the last tab, forward and attach its menu
    // bar. When the last tab's window holds its bar already, it was no new
    // window, and attaching again would stop on an assertion.
    if (m_justInserted && GetClientWindow() && !GetClientWindow()->GetChildren().empty()) {
        auto* last = dynamic_cast<wxMDIChildFrame*>(GetClientWindow()->GetChildren().GetLast()->GetData());
        if (last && last->GetMenuBar() && last->GetMenuBar()->GetFrame() == last)
            m_justInserted = false;
    }
    wxDocMDIParentFrame::OnInternalIdle();
}

void CMainFrame::OnIdleTitle(wxIdleEvent& event)
{
    event.Skip();
    // wx puts a new design window's menu bar in place of ours one idle round
    // after the window arrives; a design opened at start-up brings no further
    // input to cause that round, so its menus would stay the no-design ones
    // until the first mouse move. A few rounds are asked for, never more.
    const wxMDIChildFrame* child = GetActiveChild();
    if (child && child->GetMenuBar() && !child->GetMenuBar()->IsShown() && m_menuRounds < 8) {
        ++m_menuRounds;
        event.RequestMore();
    } else if (!child || (child->GetMenuBar() && child->GetMenuBar()->IsShown())) {
        m_menuRounds = 0;
    }
    UpdateLockIndicators();
    m_windowMenu->Refresh();
    wxString title = pelmar::LoadResourceString(57344);
    if (wxDocument* document = GetDocumentManager() ? GetDocumentManager()->GetCurrentDocument() : nullptr)
        title = document->GetUserReadableName() + (document->IsModified() ? wxS(" *") : wxString()) + wxS(" - ") +
                pelmar::LoadResourceString(57344);
    if (GetTitle() != title)
        SetTitle(title);
}

void CMainFrame::UpdateLockIndicators()
{
    // The lock keys' states can be read from the X server only.
    if (wxGetDisplayInfo().type != wxDisplayX11)
        return;
    static const struct {
        int pane;
        wxKeyCode key;
        const char* text;
    } locks[] = {{1, WXK_CAPITAL, "CAP"}, {2, WXK_NUMLOCK, "NUM"}, {3, WXK_SCROLL, "SCRL"}};
    wxStatusBar* bar = GetStatusBar();
    for (const auto& lock : locks) {
        const wxString text = wxGetKeyState(lock.key) ? wxString(lock.text) : wxString();
        if (bar->GetStatusText(lock.pane) != text)
            bar->SetStatusText(text, lock.pane);
    }
}

// ---- menus -------------------------------------------------------------------------------

void CMainFrame::GiveMenuBar(wxFrame* frame, int resourceId)
{
    wxMenuBar* bar = BuildMenuBar(resourceId);
    m_recentFiles.FillMenuBar(bar);
    m_windowMenu->FillMenuBar(bar);
    frame->SetMenuBar(bar);
}

void CMainFrame::RefreshRecentFileMenus()
{
    m_recentFiles.FillMenuBar(GetMenuBar());
    if (!GetDocumentManager())
        return;
    for (wxDocument* document : GetDocumentManager()->GetDocumentsVector()) {
        for (wxView* view : document->GetViewsVector()) {
            if (auto* frame = dynamic_cast<wxFrame*>(view->GetFrame()); frame && frame != this)
                m_recentFiles.FillMenuBar(frame->GetMenuBar());
        }
    }
}
