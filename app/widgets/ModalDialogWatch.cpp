#include "app/widgets/ModalDialogWatch.h"

#include <set>

#include <wx/dialog.h>
#include <wx/modalhook.h>

namespace {

// Every modal call passes the toolkit's hooks first. A later hook may answer
// the call itself, and then no exit is told: a dialog also counts as ended
// when it is destroyed.
class CModalDialogHook : public wxModalDialogHook {
public:
    CModalDialogHook() { Register(); }
    ~CModalDialogHook() override { Unregister(); }

    bool AnyOpen() const { return !m_open.empty(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (m_open.insert(dialog).second)
            dialog->Bind(wxEVT_DESTROY, [this, dialog](wxWindowDestroyEvent& event) {
                event.Skip();
                if (event.GetEventObject() == dialog)
                    m_open.erase(dialog);
            });
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override { m_open.erase(dialog); }

private:
    std::set<const wxDialog*> m_open;
};

CModalDialogHook& Hook()
{
    // Made after the toolkit's list of hooks, so it leaves that list before
    // the list goes at the process's end.
    static CModalDialogHook hook;
    return hook;
}

}  // namespace

void WatchModalDialogs() { Hook(); }

bool IsModalDialogOpen() { return Hook().AnyOpen(); }
