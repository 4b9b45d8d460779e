/*
 * Keeps a capped list of a field's texts and the position the field holds. Text events add to it,
 * Undo and Redo move the position and write that text back, and Current starts the list over when
 * the field was changed without an event.
 */
#include "app/widgets/TextFieldUndo.h"

#include <wx/event.h>
#include <wx/textentry.h>
#include <wx/window.h>

CTextFieldUndo* CTextFieldUndo::Of(wxWindow& window, wxTextEntry& field)
{
    // (Through the handler: a combo box's item data hides these names.)
    wxEvtHandler& handler = window;
    if (wxClientData* kept = handler.GetClientObject()) {
        auto* history = dynamic_cast<CTextFieldUndo*>(kept);
        if (history)
            history->Current();
        return history;
    }
    auto* history = new CTextFieldUndo(window, field);
    handler.SetClientObject(history);
    return history;
}

CTextFieldUndo::CTextFieldUndo(wxWindow& window, wxTextEntry& field) : m_field(field), m_texts{field.GetValue()}
{
    // Bound after the field's own handlers, so it runs before them: the
    // history is up to date whatever they do.
    window.Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        event.Skip();
        OnChange();
    });
}

void CTextFieldUndo::OnChange()
{
    const wxString text = m_field.GetValue();
    // Restore's own text event and an event that leaves the text unchanged add nothing.
    if (m_restoring || text == m_texts[m_at])
        return;
    // A change after an undo drops the texts that were ahead: with texts A B C held at B, typing D
    // gives A B D.
    m_texts.resize(m_at + 1);
    m_texts.push_back(text);
    if (m_texts.size() > kMaxTexts)
        m_texts.erase(m_texts.begin());
    m_at = m_texts.size() - 1;
}

bool CTextFieldUndo::Current()
{
    if (m_field.GetValue() == m_texts[m_at])
        return true;
    m_texts.assign(1, m_field.GetValue());
    m_at = 0;
    return false;
}

bool CTextFieldUndo::Undo()
{
    if (!Current() || m_at == 0)
        return false;
    Restore(m_at - 1);
    return true;
}

bool CTextFieldUndo::Redo()
{
    if (!Current() || m_at + 1 >= m_texts.size())
        return false;
    Restore(m_at + 1);
    return true;
}

void CTextFieldUndo::Restore(size_t at)
{
    // m_at moves before SetValue, so the history already points at the text the field's event will
    // carry.
    m_at = at;
    m_restoring = true;
    m_field.SetValue(m_texts[at]);
    m_restoring = false;
    m_field.SetInsertionPointEnd();
}
