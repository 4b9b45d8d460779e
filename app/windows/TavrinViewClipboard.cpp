// The sheet view's clipboard commands: copy, cut, paste and duplicate. A copy
// offers the selection three ways at once: the design format "Tavro Design"
// (the program's own, preferred by its paste), an enhanced metafile and a PNG
// bitmap for other programs. On GTK the clipboard's content stays with the
// program that copied, so another running copy of the program pastes from it
// while this one lives.
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/time.h>

#include <memory>
#include <vector>

#include "app/windows/TavrinView.h"
#include "model/StreamClipboard.h"
#include "objects/DrawEditItem.h"
#include "objects/DrawMetaFile.h"
#include "objects/SheetClipboard.h"
#include "objects/TavrinDoc.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"
#include "res/CommandIds.h"

namespace {

// The enhanced metafile under the names programs on this platform give it;
// the first is the one a copy offers.
std::vector<wxDataFormat> MetafileFormats() { return {wxDataFormat(wxS("image/emf")), wxDataFormat(wxS("image/x-emf"))}; }

bool IsSelectTool(const CTavrinDoc& sheet) { return sheet.GetTool() && sheet.GetTool()->GetKind() == KIND_EDIT_TOOL; }

// Asking the clipboard's owner what it offers is a round trip to another
// program; the menus ask on every idle moment, so the answer is kept a while.
class PasteOffer {
public:
    static bool Available()
    {
        const wxLongLong now = wxGetLocalTimeMillis();
        if (!s_known || now - s_askedAt > kKeepMillis) {
            s_available = Ask();
            s_askedAt = now;
            s_known = true;
        }
        return s_available;
    }
    static void Forget() { s_known = false; }

private:
    static constexpr int kKeepMillis = 1000;
    static bool Ask()
    {
        if (wxTheClipboard->IsSupported(CStreamClipboard::DesignFormat()) ||
            wxTheClipboard->IsSupported(wxDataFormat(wxDF_BITMAP)))
            return true;
        for (const wxDataFormat& format : MetafileFormats())
            if (wxTheClipboard->IsSupported(format))
                return true;
        return false;
    }
    static inline bool s_known = false;
    static inline bool s_available = false;
    static inline wxLongLong s_askedAt = 0;
};

void ShowCannotPaste(const wxString& reason = wxString())
{
    // The plain refusal keeps its fixed words; a known reason gets a message of its own.
    if (reason.empty())
        pelmar::ShowMessageText(pelmar::ResourceText(2660), MB_OK);
    else
        pelmar::ShowMessageText(pelmar::ResourceText(2661, {reason}), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

bool CTavrinView::CopySelection()
{
    CTavrinDoc* sheet = GetCurrentSheet();
    if (!sheet || !IsSelectTool(*sheet) || !sheet->HasSelection())
        return false;
    CStreamClipboard design;
    wxString error;
    if (!WriteSelectionXml(*sheet, design, &error)) {
        pelmar::ShowMessageText(pelmar::ResourceText(2662, {error}), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    auto offer = std::make_unique<wxDataObjectComposite>();
    offer->Add(design.CreateDataObject(CStreamClipboard::DesignFormat()), true);
    const std::vector<BYTE> metafile = sheet->ExportMetafile(wxString(), false);
    if (!metafile.empty()) {
        auto* picture = new wxCustomDataObject(MetafileFormats().front());
        picture->SetData(metafile.size(), metafile.data());
        offer->Add(picture);
    }
    const wxImage image = sheet->RenderPicture(100, false, CTavrinDoc::kPictureMargin);
    if (image.IsOk())
        offer->Add(new wxBitmapDataObject(wxBitmap(image)));

    PasteOffer::Forget();
    wxClipboardLocker open;
    if (!open || !wxTheClipboard->SetData(offer.get())) {
        pelmar::ShowMessageText(pelmar::ResourceText(2662, {pelmar::ResourceText(2663)}), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    offer.release();  // the clipboard's now
    return true;
}

void CTavrinView::PasteClipboard()
{
    CTavrinDoc* sheet = GetCurrentSheet();
    if (!sheet)
        return;
    PasteOffer::Forget();
    wxClipboardLocker open;
    if (!open) {
        ShowCannotPaste();
        return;
    }
    if (wxTheClipboard->IsSupported(CStreamClipboard::DesignFormat())) {
        CStreamClipboard stream;
        if (!stream.GetFromClipboard(CStreamClipboard::DesignFormat())) {
            ShowCannotPaste();
            return;
        }
        wxString error;
        if (!PasteSelectionXml(*sheet, stream, &error)) {
            wxString reason = pelmar::ResourceText(2664);
            if (!error.empty())
                reason += wxS("\n") + error;
            ShowCannotPaste(reason);
        }
        InvalidateAll();
        return;
    }
    for (const wxDataFormat& format : MetafileFormats()) {
        if (!wxTheClipboard->IsSupported(format))
            continue;
        wxCustomDataObject data(format);
        auto picture = std::make_unique<CDrawMetaFile>(sheet);
        if (!wxTheClipboard->GetData(data) || !data.GetData() ||
            picture->SetFromMetafile(std::vector<BYTE>(static_cast<const BYTE*>(data.GetData()),
                                                       static_cast<const BYTE*>(data.GetData()) + data.GetSize())) ==
                CDrawMetaFile::kNoPicture) {
            ShowCannotPaste(pelmar::ResourceText(2665));
            return;
        }
        sheet->SetNewUndoLevel();
        sheet->InsertPicture(std::move(picture));
        InvalidateAll();
        return;
    }
    if (wxTheClipboard->IsSupported(wxDataFormat(wxDF_BITMAP))) {
        wxBitmapDataObject data;
        auto picture = std::make_unique<CDrawMetaFile>(sheet);
        if (!wxTheClipboard->GetData(data) || !data.GetBitmap().IsOk() || !picture->SetFromBitmap(data.GetBitmap())) {
            ShowCannotPaste(pelmar::ResourceText(2665));
            return;
        }
        // The box takes the bitmap's own proportions.
        picture->FitToPicture();
        sheet->SetNewUndoLevel();
        sheet->InsertPicture(std::move(picture));
        InvalidateAll();
        return;
    }
    ShowCannotPaste();
}

void CTavrinView::OnClipboardCommand(wxCommandEvent& event)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    if (!sheet)
        return;
    switch (event.GetId()) {
    case ID_COPY: CopySelection(); break;
    case ID_CUT: {
        auto* edit = dynamic_cast<CDrawEditItem*>(sheet->GetTool());
        if (!edit || !sheet->HasSelection())
            return;
        edit->CancelEdit();
        // Only what reached the clipboard is deleted.
        if (!CopySelection())
            return;
        sheet->SetNewUndoLevel();
        sheet->DeleteSelection();
        InvalidateAll();
        break;
    }
    case ID_DUPLICATE:
        if (!IsSelectTool(*sheet))
            return;
        CopySelection();
        PasteClipboard();
        break;
    case ID_PASTE: PasteClipboard(); break;
    default: event.Skip(); break;
    }
}

void CTavrinView::OnUpdatePaste(wxUpdateUIEvent& event) { event.Enable(GetCurrentSheet() && PasteOffer::Available()); }
