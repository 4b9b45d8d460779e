#pragma once
// Every damaged form of a design file, read as the editor reads a design and
// checked against what the whole file holds.
#include <cstddef>
#include <functional>
#include <string>

#include <wx/string.h>

class CTavrinMultiDoc;

// The forms: the file cut short after each line and at every byteStep-th byte
// (inside tags, texts and characters), and the file with each closing tag
// misspelt in turn. Each is written as name into folder (which holds what the
// design refers to) and read by CTavrinMultiDoc::LoadDesignFile. A cut design
// keeps the sheets whose start tag came before the cut and on each the objects
// whose element ended before it, compared with the whole file's objects by
// their XML, and reports the damage whenever the root element was not closed.
// A misspelt closing tag of an element holding elements costs nothing (the
// element is read child by child); one of an element of text is damage where
// it stands. What each design kept is written as a save writes it and must
// read back the same; use is then run on it (painting it, checking it).
// isObject tells which children of a sheet are drawing objects for the
// readers registered.
void CheckDamagedForms(const wxString& folder, const wxString& name, const std::string& text, std::size_t byteStep,
                       bool (*isObject)(const std::string& name),
                       const std::function<void(CTavrinMultiDoc&)>& use = {});

// The element names the object factory makes objects of.
bool IsFactoryObject(const std::string& name);
