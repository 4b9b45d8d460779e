#pragma once
// One design visited by the connectivity's walk: the top design (instance 0,
// not owned) or one instance of a sub-design, loaded afresh for that instance
// and owned by the entry. Entries live in the net list's walk vector and name
// their parent by its index there.
#include "platform/FileReport.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class CTavrinMultiDoc;

class CDesignWalkEntry {
public:
    // The top entry: the given design, no parent, empty path.
    CDesignWalkEntry(int instance, CTavrinMultiDoc* design);
    // A sub-design entry: parent is the index of the entry whose sheet holds
    // the hierarchical symbol, name its "Ref" value.
    CDesignWalkEntry(int instance, const std::vector<std::unique_ptr<CDesignWalkEntry>>& walk, int parent,
                     const wxString& name);
    ~CDesignWalkEntry();
    CDesignWalkEntry(const CDesignWalkEntry&) = delete;
    CDesignWalkEntry& operator=(const CDesignWalkEntry&) = delete;

    // Stores the parent and forms the path: the name without a parent, else
    // the parent's path, "/" and the name (so /H1, then /H1/H2).
    void SetParentAndName(const std::vector<std::unique_ptr<CDesignWalkEntry>>* walk, int parent,
                          const wxString& name);

    // Reads the design file at path into a new design owned by the entry.
    // False when the file cannot be opened (nothing is owned then). A file
    // that opens but is no design gives an empty design and true. What the
    // load met is in report (the document's own load report).
    bool LoadSubDesign(const wxString& path, CFileReport& report);

    int GetInstance() const { return m_instance; }
    CTavrinMultiDoc* GetDocument() const { return m_document; }
    int GetParent() const { return m_parent; }
    const wxString& GetPath() const { return m_path; }
    // The path's components, outermost first, empty pieces skipped.
    std::vector<wxString> GetPathComponents() const;

private:
    int m_instance;
    CTavrinMultiDoc* m_document = nullptr;
    std::unique_ptr<CTavrinMultiDoc> m_owned;
    int m_parent = -1;
    wxString m_path;
};
