#pragma once
// Where the elements of a design file's text begin and end, for tests that
// damage the file (cut it short, misspell a closing tag) and work out from the
// text alone what a reading of the damaged file can keep: the sheets whose
// start tag is whole, and on each the objects whose element is whole.
#include <cstddef>
#include <string>
#include <vector>

class DesignFileLayout {
public:
    // An element's span: from its "<" to just after the ">" that ends it (its
    // closing tag's, or its own when it is empty).
    struct Element {
        std::string name;
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    // A sheet element ("Tavro" or "HierarchicalSymbol" in "TavroSheets", or
    // the root "Tavro" of a file of one sheet).
    struct Sheet {
        Element element;
        std::size_t startTagEnd = 0;  // just after its start tag's ">"
        Element name;                 // its NAME element (name empty when it has none)
        std::vector<Element> objects; // its children that are drawing objects, in order
    };
    // A closing tag: where its "</" stands, the element's name, and whether
    // the element holds elements of its own (a reader then walks it child by
    // child rather than skipping it as text).
    struct Closing {
        std::size_t at = 0;
        std::string name;
        bool hasChildren = false;
    };

    // The text of a well-formed design file. isObject tells the sheet children
    // that are drawing objects from the sheet's records and tables.
    DesignFileLayout(const std::string& text, bool (*isObject)(const std::string& name));

    const std::vector<Sheet>& Sheets() const { return m_sheets; }
    const std::vector<Closing>& ClosingTags() const { return m_closing; }
    // Just after the root element's closing tag.
    std::size_t End() const { return m_end; }
    // A file of one sheet (the root is the sheet element).
    bool OneSheetFile() const { return m_sheetDepth == 1; }

    // What a reading of the first `length` bytes keeps: the sheets whose start
    // tag lies within them, and of each the indices of the objects whose
    // element does.
    std::vector<std::vector<std::size_t>> KeptWithin(std::size_t length) const;

    // The names of the sheet element's children that are sheet records or
    // resource tables; any other child is a drawing object.
    static bool IsSheetRecord(const std::string& name);

private:
    std::vector<Sheet> m_sheets;
    std::vector<Closing> m_closing;
    std::size_t m_end = 0;
    // The depth of the sheet elements: 2 inside "TavroSheets", 1 for a root "Tavro".
    std::size_t m_sheetDepth = 0;
};
