#pragma once
// "Библиотеки": the list of open libraries, in which the user adds existing
// library files, creates database libraries, removes libraries from the list
// and converts older libraries into database libraries, or opens one in a
// library window. The list itself
// changes at once (and stays changed on Cancel); OK also saves it as the
// setting "Libraries". A library file that cannot be read is refused with the
// store's messages and leaves the list as it was.
#include <wx/dialog.h>

#include <functional>

class CLibraryStore;
class wxButton;
class wxListBox;

class CDlgLibraryBox : public wxDialog {
public:
    // Opens a library's window; false when none could be made.
    using OpenWindow = std::function<bool(CLibraryStore* store)>;

    // Control ids of the dialog's resource.
    static constexpr int kListId = 234;
    static constexpr int kAddId = 208;
    static constexpr int kRemoveId = 218;
    static constexpr int kEditId = 220;
    static constexpr int kConvertId = 225;
    static constexpr int kCreateId = 219;

    CDlgLibraryBox(wxWindow* parent, OpenWindow openWindow);

    // The open library of the selected line, or null.
    CLibraryStore* GetSelectedStore() const;
    // With refill the list is filled anew (no line selected); the buttons that
    // act on a line are enabled only while one is selected.
    void UpdateButtons(bool refill);

    wxListBox* GetList() const { return m_list; }

    void OnAdd();
    void OnCreateLibrary();
    void OnRemove();
    void OnConvert();
    // Opens the selected library's window (an older one converted first, if
    // the user agrees), saves the list and ends the dialog.
    void OnEdit();

private:
    void OnOK(wxCommandEvent& event);

    wxListBox* m_list = nullptr;
    OpenWindow m_openWindow;
};

// Command 171: the dialog; "Редактировать" opens the library's window through
// openWindow.
void RunLibraryListDialog(CDlgLibraryBox::OpenWindow openWindow);
