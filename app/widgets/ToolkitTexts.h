#pragma once
// The texts wx shows in windows of its own: the print preview's buttons and
// page line, the captions of its log messages. They are English in wx; the program shows them in Russian from
// its string table, given to wx as its translation.

// Makes wx show its own texts from the string table (at start, before any
// window).
void InstallToolkitTexts();
