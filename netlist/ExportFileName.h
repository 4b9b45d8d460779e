#pragma once
// The file names the export dialogs propose: the design's name with the
// format's extension, and the extension changed when the format changes.
// Only the file name's own "." counts, never one in a folder name.
#include <wx/string.h>

// The design's path with its extension replaced by ext; a path whose file
// name has no extension gets ext appended; an unsaved design (empty path)
// gives the bare name bare + ext ("output.net"), relative to the current
// folder.
wxString ProposeExportName(const wxString& designPath, const wxString& ext, const wxString& bare = wxS("output"));
// The extension of path replaced by ext; a name without "." is left alone.
wxString ChangeExportExtension(const wxString& path, const wxString& ext);
// The same, where a netlist's ".net" before the last extension goes with it
// (amp.net.xml becomes amp.scr).
wxString ChangeNetlistExtension(const wxString& path, const wxString& ext);
