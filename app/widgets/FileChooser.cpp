#include "app/widgets/FileChooser.h"

#include <algorithm>

#include <wx/arrstr.h>
#include <wx/filedlg.h>

#include "app/widgets/ReplaceFileQuestion.h"
#include "platform/Paths.h"
#include "platform/StringTable.h"

namespace {

// "*.mdb;*.idx" as "*.mdb;*.MDB;*.idx;*.IDX".
wxString WithCapitals(const wxString& patterns)
{
    wxArrayString out;
    for (const wxString& pattern : wxSplit(patterns, ';', '\0')) {
        for (const wxString& form : {pattern, pattern.Lower(), pattern.Upper()})
            if (out.Index(form) == wxNOT_FOUND)
                out.Add(form);
    }
    return wxJoin(out, ';', '\0');
}

// The extension a filter's first pattern gives ("*.cir" gives "cir"); empty
// for a pattern that names no one extension ("*.*", "*").
wxString FilterExtension(const wxString& wildcard, int index)
{
    const wxArrayString fields = wxSplit(wildcard, '|', '\0');
    // A bare pattern list is one filter.
    const size_t at = fields.size() == 1 ? 0 : 2 * static_cast<size_t>(std::max(index, 0)) + 1;
    if (at >= fields.size())
        return wxString();
    const wxString first = fields[at].BeforeFirst(';').Strip(wxString::both);
    if (!first.StartsWith(wxS("*.")))
        return wxString();
    const wxString extension = first.Mid(2);
    return extension.find_first_of(wxS("*?[")) == wxString::npos ? extension : wxString();
}

}  // namespace

wxString CaseBlindWildcard(const wxString& filter)
{
    // A bare pattern list has no descriptions.
    if (!filter.Contains(wxS("|")))
        return WithCapitals(filter);
    wxArrayString fields = wxSplit(filter, '|', '\0');
    for (size_t i = 1; i < fields.size(); i += 2)
        fields[i] = WithCapitals(fields[i]);
    return wxJoin(fields, '|', '\0');
}

wxString ChooseFileInDialog(wxWindow* owner, const CEditorServices::FileRequest& request)
{
    long style = request.save ? wxFD_SAVE : wxFD_OPEN;
    if (!request.save && request.mustExist)
        style |= wxFD_FILE_MUST_EXIST;
    // Without a title of its own a dialog is titled as the platform's own
    // file dialogs are, "Открыть" or "Сохранить как".
    const wxString title = !request.title.empty() ? request.title : pelmar::ResourceText(request.save ? 3145 : 3071);
    wxFileDialog dialog(owner, title, request.folder, request.name, CaseBlindWildcard(request.wildcard), style);
    for (;;) {
        if (dialog.ShowModal() != wxID_OK)
            return wxString();
        wxString path = dialog.GetPath();
        // A name typed without an extension takes the chosen filter's, else
        // the request's: the file is written under the name it is shown by.
        if (request.save) {
            const wxString filtered = FilterExtension(request.wildcard, dialog.GetFilterIndex());
            path = pelmar::WithDefaultExtension(path, !filtered.empty() ? filtered : request.extension);
        }
        if (!request.save || !request.askToReplace || MayReplaceFile(path))
            return path;
        // Another name, or Cancel.
        dialog.SetPath(path);
    }
}
