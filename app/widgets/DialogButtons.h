#pragma once
// The row of buttons a dialog closes with: the accepting button (wxID_OK)
// and the cancelling one (wxID_CANCEL), each dialog with its own words from
// the string table ("Экспорт" and "Отмена", "OK" and "Cancel" ...).
class wxBoxSizer;
class wxWindow;

// The table's "OK" and "Cancel", for the dialogs that close with those words,
// and its "Отмена", which most of the others close with.
namespace dialog_text {
constexpr unsigned kOk = 3167;
constexpr unsigned kCancel = 3168;
constexpr unsigned kCancelText = 3018;
}  // namespace dialog_text

// Whether Enter presses the accepting button (also Enter typed into a plain
// one-line field of the dialog).
enum class AcceptOnEnter { Yes, No };

// A row holding the accepting button and, after it, the cancelling one, with
// a stretch in front: added with wxEXPAND the pair keeps to the right edge,
// and buttons inserted before the stretch keep to the left.
wxBoxSizer* NewDialogButtonRow(wxWindow* dialog, unsigned acceptText, unsigned cancelText,
                               AcceptOnEnter enter = AcceptOnEnter::Yes);
