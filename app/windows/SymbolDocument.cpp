/*
 * Answers what a symbol document leaves to the editor: the questions its save asks, the report
 * shown after a failed store, and its commands and their menu states. SaveSymbolDocument hands
 * Save the two questions built here. RunSymbolCommand and SymbolCommandState switch over the same
 * four command ids, so a command added to one needs a matching case in the other.
 */
#include "app/windows/SymbolDocument.h"

#include "app/widgets/DialogParent.h"
#include "app/widgets/DlgPartsInPackage.h"
#include "app/widgets/DlgUpdateBox.h"
#include "objects/DrawEditItem.h"
#include "objects/TavrinDoc.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"
#include "res/CommandIds.h"
#include "symbols/LibraryStore.h"

CTavrinMultiSymbolDoc::ElementQuestion ElementPropertiesQuestion(const CLibraryStore* store)
{
    // The path is copied into the lambda by value, so the returned question does not keep the
    // store pointer.
    const wxString path = store ? store->GetPath() : wxString();
    return [path](CLibraryStoreNameSet& element) {
        CDlgUpdateBox dialog(DialogParent());
        dialog.SetElement(&element, path);
        return dialog.ShowModal() == wxID_OK;
    };
}

bool AskStoreReadWithErrors(const CTavrinMultiSymbolDoc& symbol)
{
    wxString text = symbol.GetFileReport().AllText();
    // A blank line separates the readers' report from the question when there is a report.
    if (!text.empty())
        text += wxS("\n\n");
    text += pelmar::ResourceText(1908, {symbol.GetElementName()});
    // MB_DEFBUTTON2 makes No the default, so pressing Enter alone does not store a drawing read
    // with errors.
    return pelmar::ShowMessageText(text, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
}

bool SaveSymbolDocument(CTavrinMultiSymbolDoc& symbol)
{
    switch (symbol.Save(ElementPropertiesQuestion(symbol.GetStore()), &AskStoreReadWithErrors)) {
    case CTavrinMultiSymbolDoc::SaveResult::Stored: return true;
    case CTavrinMultiSymbolDoc::SaveResult::Cancelled: return false;
    // Only NotStored goes on to the messages below; Stored and Cancelled return at once.
    case CTavrinMultiSymbolDoc::SaveResult::NotStored: break;
    }
    // The store says why; a library that takes nothing (older library
    // files) is to be converted first.
    if (CLibraryStore* store = symbol.GetStore(); store && !store->GetReport().IsEmpty())
        store->GetReport().Show();
    else
        ShowResourceMessage(1116, MB_ICONEXCLAMATION);
    return false;
}

bool RunSymbolCommand(CTavrinMultiSymbolDoc& symbol, int command)
{
    switch (command) {
    case ID_PIN_TOOL: symbol.OnPinTool(); return true;
    case ID_PARTS_IN_PACKAGE: {
        // The edit tool is selected first, which ends any other tool on the current sheet before
        // the modal dialog opens.
        if (CTavrinDoc* sheet = symbol.GetCurrentSheet())
            sheet->SelectTool(std::make_unique<CDrawEditItem>(sheet));
        CDlgPartsInPackage dialog(DialogParent());
        dialog.SetNumber(static_cast<unsigned>(symbol.GetPartCount()));
        // The dialog takes 1 to kMaxParts only.
        if (dialog.ShowModal() == wxID_OK && dialog.GetNumber() <= CTavrinMultiSymbolDoc::kMaxParts)
            symbol.SetPartsInPackage(static_cast<int>(dialog.GetNumber()));
        return true;
    }
    case ID_SHARED_DRAWING:
    case ID_DRAWING_PER_PART:
        // ID_DRAWING_PER_PART asks for one drawing per part and ID_SHARED_DRAWING for a shared
        // one; a refused switch only shows a message.
        if (symbol.SetDrawingPerPart(command == ID_DRAWING_PER_PART) == CTavrinMultiSymbolDoc::ModeSwitch::Refused)
            ShowResourceMessage(1025, MB_OK);
        return true;
    default: return false;
    }
}

bool SymbolCommandState(const CTavrinMultiSymbolDoc& symbol, int command, bool* enabled, bool* checked)
{
    *checked = false;
    switch (command) {
    case ID_PIN_TOOL: *enabled = symbol.GetCurrentSheet() != nullptr; return true;
    case ID_PARTS_IN_PACKAGE: *enabled = true; return true;
    case ID_SHARED_DRAWING:
    case ID_DRAWING_PER_PART:
        *enabled = true;
        *checked = symbol.HasDrawingPerPart() == (command == ID_DRAWING_PER_PART);
        return true;
    default: return false;
    }
}
