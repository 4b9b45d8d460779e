#pragma once
// Copies a sheet's selection to the clipboard and pastes from it. A copy
// offers the selection three ways at once: the design format "Tavro Design"
// (the program's own, preferred by its paste), an enhanced metafile and a PNG
// bitmap for other programs. On GTK the clipboard's content stays with the
// program that copied, so another running copy of the program pastes from it
// while this one lives. Asking the clipboard's owner what it offers is a round
// trip to another program and the menus ask on every idle moment, so the
// answer is kept a while.
#include <wx/longlong.h>

class CTavrinDoc;

class CClipboardWorker {
public:
    // Whether the sheet's tool is the select tool, which copies act with.
    static bool IsSelectTool(const CTavrinDoc& sheet);

    // Copies the selection while the select tool is current; false (after a
    // message when the clipboard refused it) when nothing reached the clipboard.
    bool Copy(CTavrinDoc& sheet);
    // Pastes the program's own format, else a metafile, else a bitmap, as a
    // picture that follows the mouse; says why when it cannot. True when the
    // sheet is to be shown anew.
    bool Paste(CTavrinDoc& sheet);
    // Whether the clipboard offers something to paste.
    bool CanPaste();

private:
    static constexpr int kKeepMillis = 1000;
    static bool AskOffer();

    bool m_offerKnown = false;
    bool m_offerAvailable = false;
    wxLongLong m_offerAskedAt = 0;
};
