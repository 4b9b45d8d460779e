// The sheet view's tool, mode and context commands: each drawing tool is
// installed on the current sheet from its menu item, button or key; the
// switches of the sheet (grid, snap, numbering orders) flip; the commands of a
// context menu go back to the current tool at the last mouse point. The update
// rules tick the button of the current tool and the switches that are on.
#include <wx/app.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>

#include "app/windows/DocumentWindowHost.h"
#include "app/windows/TavrinView.h"
#include "objects/DrawBlockDrag.h"
#include "objects/DrawBlockDup.h"
#include "objects/DrawBlockMove.h"
#include "objects/DrawBlockRotate.h"
#include "objects/DrawBusSlash.h"
#include "objects/DrawCentre.h"
#include "objects/DrawEditItem.h"
#include "objects/DrawJunction.h"
#include "objects/DrawLabel.h"
#include "objects/DrawLine.h"
#include "objects/DrawNoConnect.h"
#include "objects/DrawOrigin.h"
#include "objects/DrawPolygon.h"
#include "objects/DrawPower.h"
#include "objects/DrawRuler.h"
#include "objects/DrawSquare.h"
#include "objects/DrawText.h"
#include "objects/TavrinDoc.h"
#include "platform/ResourceMessage.h"
#include "res/CommandIds.h"
#include "symbols/DrawHierarchicalSymbol.h"

namespace {

// String 32794: manual junctions while the sheet places them itself.
constexpr unsigned kAutoJunctionMessage = 32794;

using ToolMaker = std::function<std::unique_ptr<CDrawingObject>(CTavrinDoc*)>;

template <class T, class... Args>
ToolMaker Make(Args... args)
{
    return [=](CTavrinDoc* sheet) { return std::make_unique<T>(sheet, args...); };
}

// What the sheet must be for the command to be enabled.
enum class SheetRule { Any, NotSymbolSheet, SymbolSheetOnly, NotHierarchical };

struct ToolCommand {
    int command;
    ToolMaker make;  // null: the command has its own handling below
    SheetRule rule = SheetRule::Any;
};

const std::vector<ToolCommand>& ToolCommands()
{
    static const std::vector<ToolCommand> commands = {
        {ID_TOOL_EDIT, Make<CDrawEditItem>()},
        {ID_TOOL_WIRE, Make<CDrawLine>(KIND_WIRE)},
        {ID_TOOL_BUS, Make<CDrawLine>(KIND_BUS)},
        {ID_TOOL_LABEL, Make<CDrawLabel>()},
        {ID_TOOL_JUNCTION, nullptr},
        {ID_TOOL_POWER, Make<CDrawPower>()},
        {ID_TOOL_NO_CONNECT, Make<CDrawNoConnect>(), SheetRule::NotSymbolSheet},
        {ID_TOOL_BUS_NAME, Make<CDrawText>(KIND_BUSNAME)},
        {ID_TOOL_BUS_ENTRY_0, Make<CDrawBusSlash>(0)},
        {ID_TOOL_BUS_ENTRY_1, Make<CDrawBusSlash>(1)},
        {ID_TOOL_TEXT, Make<CDrawText>(KIND_TEXT)},
        {ID_TOOL_ELLIPSE, Make<CDrawSquare>(KIND_ELLIPSE)},
        {ID_TOOL_RECTANGLE, Make<CDrawSquare>(KIND_RECTANGLE)},
        {ID_TOOL_ARC, nullptr},
        {ID_TOOL_POLYGON, nullptr},
        {ID_TOOL_ORIGIN, Make<CDrawOrigin>(), SheetRule::SymbolSheetOnly},
        {ID_TOOL_RULER_HORZ, Make<CDrawRuler>(true)},
        {ID_TOOL_RULER_VERT, Make<CDrawRuler>(false)},
        {ID_TOOL_SYMBOL, nullptr},
        {ID_TOOL_SYMBOL_PREVIEW, nullptr},
        {ID_TOOL_HIERARCHICAL_SYMBOL, nullptr, SheetRule::NotHierarchical},
        {ID_BLOCK_DRAG, Make<CDrawBlockDrag>()},
        {ID_BLOCK_MOVE, Make<CDrawBlockMove>()},
        {ID_BLOCK_DUPLICATE, Make<CDrawBlockDup>()},
        {ID_BLOCK_ROTATE, Make<CDrawBlockRotate>()},
        {ID_TOOL_ZOOM, Make<CDrawCentre>()},
    };
    return commands;
}

const ToolCommand* FindToolCommand(int command)
{
    for (const ToolCommand& entry : ToolCommands())
        if (entry.command == command)
            return &entry;
    return nullptr;
}

bool SheetAllows(const CTavrinDoc& sheet, SheetRule rule)
{
    switch (rule) {
    case SheetRule::NotSymbolSheet: return !sheet.IsSymbolSheet();
    case SheetRule::SymbolSheetOnly: return sheet.IsSymbolSheet();
    case SheetRule::NotHierarchical: return !sheet.IsHierarchicalSymbol();
    case SheetRule::Any: break;
    }
    return true;
}

// The switches of a sheet: grid, snap and the two numbering orders.
constexpr int kSettingCommands[] = {ID_SHOW_GRID,      ID_SNAP_TO_GRID,  ID_NAME_ORDER_UP,
                                    ID_NAME_ORDER_DOWN, ID_NODE_ORDER_UP, ID_NODE_ORDER_DOWN};

// Commands of a context menu that the current tool carries out at the last
// mouse point; "finish drawing" goes to its own operation. A placed symbol's
// "Повторить" (ID_CONTEXT_REPEAT) asks for its replacement in the replace dialog.
constexpr int kContextCommands[] = {
    ID_CONTEXT_ADD_NODE,   ID_CONTEXT_DELETE_NODE, ID_CONTEXT_ARC_CONCAVE,   ID_CONTEXT_ARC_CONVEX,
    ID_CONTEXT_LINE,       ID_CONTEXT_VERTICAL,    ID_CONTEXT_HORIZONTAL,    ID_CONTEXT_OPEN,
    ID_CONTEXT_UPDATE_SYMBOL, ID_CONTEXT_REPEAT,   ID_DELETE,
    ID_CONTEXT_FINISH_DRAWING, ID_TOOL_CANCEL_DRAWING,
};

}  // namespace

void CTavrinView::BindCommands()
{
    for (const ToolCommand& entry : ToolCommands()) {
        Bind(wxEVT_MENU, &CTavrinView::OnToolCommand, this, entry.command);
        Bind(wxEVT_UPDATE_UI, &CTavrinView::OnUpdateToolCommand, this, entry.command);
    }
    for (int command : kSettingCommands) {
        Bind(wxEVT_MENU, &CTavrinView::OnSettingCommand, this, command);
        Bind(wxEVT_UPDATE_UI, &CTavrinView::OnUpdateSettingCommand, this, command);
    }
    for (int command : kContextCommands) {
        Bind(wxEVT_MENU, &CTavrinView::OnContextCommand, this, command);
        Bind(wxEVT_UPDATE_UI, &CTavrinView::OnUpdateContextCommand, this, command);
    }
    BindEditCommands();
    BindSettingsDialogs();
}

void CTavrinView::OnToolCommand(wxCommandEvent& event) { RunToolCommand(event.GetId()); }

void CTavrinView::RunToolCommand(int command)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    const ToolCommand* entry = FindToolCommand(command);
    if (!sheet || !entry || !SheetAllows(*sheet, entry->rule))
        return;
    if (entry->make) {
        sheet->SelectTool(entry->make(sheet));
        return;
    }
    switch (command) {
    case ID_TOOL_JUNCTION:
        // The sheet places its junctions itself: a hand-placed one would be
        // taken away again at the next change.
        if (sheet->GetOptions().GetAutoJunc())
            ShowResourceMessage(kAutoJunctionMessage, MB_OK);
        else
            sheet->SelectTool(std::make_unique<CDrawJunction>(sheet));
        break;
    case ID_TOOL_ARC:
        CDrawingToolSettings::Current().OnArcCommand();
        sheet->SelectTool(std::make_unique<CDrawPolygon>(sheet));
        break;
    case ID_TOOL_POLYGON:
        CDrawingToolSettings::Current().OnPolygonCommand();
        sheet->SelectTool(std::make_unique<CDrawPolygon>(sheet));
        break;
    case ID_TOOL_SYMBOL:
    case ID_TOOL_SYMBOL_PREVIEW: {
        CDocumentWindowHost* host = CDocumentWindowHost::Of(GetFrame());
        CLibraryStoreName* chosen = host ? host->GetChosenSymbol() : nullptr;
        if (!chosen)
            break;
        sheet->PlaceSymbol(*chosen);
        // The keys go to the sheet, where R turns what the tool carries; not
        // from a text field the user types into (the elements bar chooses its
        // name again at every key typed into its filter).
        if (m_window && !dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus()))
            m_window->SetFocus();
        break;
    }
    case ID_TOOL_HIERARCHICAL_SYMBOL: {
        sheet->SelectTool(std::make_unique<CDrawEditItem>(sheet));
        auto symbol = std::make_unique<CDrawHierarchicalSymbol>(sheet);
        // Cancelled or unreadable: the symbol goes and the select tool stays.
        if (symbol->ChooseFile())
            sheet->SelectTool(std::move(symbol));
        break;
    }
    default:
        break;
    }
}

void CTavrinView::OnUpdateToolCommand(wxUpdateUIEvent& event)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    const ToolCommand* entry = FindToolCommand(event.GetId());
    if (!sheet || !entry) {
        event.Enable(false);
        return;
    }
    bool enabled = SheetAllows(*sheet, entry->rule);
    if (event.GetId() == ID_TOOL_SYMBOL || event.GetId() == ID_TOOL_SYMBOL_PREVIEW) {
        // Nothing to place until the elements bar has a choice.
        CDocumentWindowHost* host = CDocumentWindowHost::Of(GetFrame());
        enabled = enabled && host && host->GetChosenSymbol();
    }
    event.Enable(enabled);
    // Ticked while its tool is the sheet's; with no tool the tick stays as it was.
    if (CDrawingObject* tool = sheet->GetTool())
        event.Check(tool->GetToolCommandId() == DocumentedCommandId(event.GetId()));
}

void CTavrinView::OnSettingCommand(wxCommandEvent& event)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    if (!sheet)
        return;
    // None of them is a change of the design: no undo step, no modified flag.
    switch (event.GetId()) {
    case ID_SHOW_GRID:
        sheet->GetOptions().SetShowGrid(sheet->GetOptions().GetShowGrid() ? 0 : 1);
        InvalidateAll();
        break;
    case ID_SNAP_TO_GRID: sheet->GetGrid().SetSnap(sheet->GetGrid().GetSnap() == 0 ? 1 : 0); break;
    case ID_NAME_ORDER_UP: sheet->SetNameStep(1); break;
    case ID_NAME_ORDER_DOWN: sheet->SetNameStep(-1); break;
    case ID_NODE_ORDER_UP: sheet->SetNodeStep(1); break;
    case ID_NODE_ORDER_DOWN: sheet->SetNodeStep(-1); break;
    default: break;
    }
}

void CTavrinView::OnUpdateSettingCommand(wxUpdateUIEvent& event)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    event.Enable(sheet != nullptr);
    if (!sheet)
        return;
    switch (event.GetId()) {
    case ID_SHOW_GRID: event.Check(sheet->GetOptions().GetShowGrid()); break;
    case ID_SNAP_TO_GRID: event.Check(sheet->GetGrid().GetSnap() != 0); break;
    case ID_NAME_ORDER_UP: event.Check(sheet->GetNameStep() == 1); break;
    case ID_NAME_ORDER_DOWN: event.Check(sheet->GetNameStep() == -1); break;
    case ID_NODE_ORDER_UP: event.Check(sheet->GetNodeStep() == 1); break;
    case ID_NODE_ORDER_DOWN: event.Check(sheet->GetNodeStep() == -1); break;
    default: break;
    }
}

void CTavrinView::OnContextCommand(wxCommandEvent& event)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    if (!sheet)
        return;
    switch (event.GetId()) {
    case ID_TOOL_CANCEL_DRAWING:
        // The select tool ends the drawing in progress.
        sheet->SelectTool(std::make_unique<CDrawEditItem>(sheet));
        break;
    case ID_CONTEXT_FINISH_DRAWING: sheet->ToolFinishDrawing(m_lastPoint); break;
    default: sheet->ToolContextCommand(DocumentedCommandId(event.GetId()), m_lastPoint); break;
    }
}

void CTavrinView::OnUpdateContextCommand(wxUpdateUIEvent& event)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    // Delete acts on the selection; the rest on whatever the tool has under the mouse.
    if (event.GetId() == ID_DELETE)
        event.Enable(sheet && sheet->HasSelection());
    else
        event.Enable(sheet != nullptr);
}
