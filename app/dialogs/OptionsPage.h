#pragma once
// What the pages of the editing options sheet share.
class wxStaticBoxSizer;
class wxWindow;

// The titled frame a page holds a column of rows in; the title is a string table id.
wxStaticBoxSizer* NewOptionsFrame(wxWindow* page, unsigned title);
