#pragma once
// Asked before an export writes its file: another export may have proposed
// the same name (the PADS and Protel netlists both end in ".net", the two
// CSV parts lists in ".csv"), and a file the user did not mean to lose must
// not go without a word.
class wxString;

// True when no file stands at path, or when the user answers Yes to
// "Файл %s уже существует.\nЗаменить его?".
bool MayReplaceFile(const wxString& path);
