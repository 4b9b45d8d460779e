#pragma once
// The texts a text field held, for Ctrl+Z and Ctrl+Y typed into it: the
// toolkit's one-line field keeps no history of its own, and those keys must
// edit the field, not reach the sheet behind it. The field owns its history
// (its client object), begun the first time it is asked for; a change comes
// in with each text event, and undo and redo put the text back as typing
// would, so whatever follows the field's text follows them too.
#include <wx/clntdata.h>
#include <wx/string.h>

#include <cstddef>
#include <vector>

class wxTextEntry;
class wxWindow;

class CTextFieldUndo : public wxClientData {
public:
    // The field's history, begun with its present text; null when the window
    // keeps another client object. A text the program put in without an event
    // (a panel filled for another object) begins it afresh: asked for before
    // each key, the history never carries typing over to another text.
    static CTextFieldUndo* Of(wxWindow& window, wxTextEntry& field);

    // Back to the text before the last change, or on to the text of the change
    // undone last; false when there is none.
    bool Undo();
    bool Redo();

private:
    CTextFieldUndo(wxWindow& window, wxTextEntry& field);
    void OnChange();
    // Whether the field holds the text the history ends at; if not, the
    // history begins afresh with it.
    bool Current();
    void Restore(size_t at);

    // Enough for any search or name; the oldest steps go first.
    static constexpr size_t kMaxTexts = 200;

    wxTextEntry& m_field;
    std::vector<wxString> m_texts;  // oldest first
    size_t m_at = 0;                // the one the field holds
    bool m_restoring = false;
};
