#pragma once
// Makes drawing objects by the name of their XML element or by the code of
// their legacy binary record, so that the sheet readers need not know the
// object classes.
//
// Every object family has one registration function, void Register...(
// CObjectFactory&), listed in RegisterAllObjects() (objects/RegisterAllObjects.cpp).
// Registration is explicit rather than done by static initialisers: a
// self-registering translation unit in a static library is dropped by the
// linker when nothing else refers to it. CObjectFactory::Get() runs
// RegisterAllObjects() once, on first use.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include <wx/string.h>

class CDrawingObject;
class CStream;
class CTavrinDoc;

class CObjectFactory {
public:
    // Makes a new object for the sheet (the XML reader then calls its LoadXml).
    using Creator = std::function<std::unique_ptr<CDrawingObject>(CTavrinDoc* sheet)>;
    // Makes a new object for the sheet and reads the body of its legacy record;
    // code is the record code just read. Stream errors propagate (CStreamException).
    using LegacyLoader = std::function<std::unique_ptr<CDrawingObject>(CTavrinDoc* sheet, CStream& stream, int code)>;

    // An empty factory (tests build their own); the program uses Get().
    CObjectFactory() = default;
    CObjectFactory(const CObjectFactory&) = delete;
    CObjectFactory& operator=(const CObjectFactory&) = delete;

    // The program-wide factory with every object family registered.
    static CObjectFactory& Get();

    // Element names are case-sensitive, as in the files. A name or code that is
    // already registered keeps its first registration and the call returns false.
    bool RegisterXml(const wxString& element, Creator creator);
    // The record's body is read by the new object's LoadBinary.
    bool RegisterLegacy(int code, Creator creator);
    // The record's body is read by the loader itself (classes with several
    // legacy forms, or whose form depends on the code).
    bool RegisterLegacyLoader(int code, LegacyLoader loader);

    bool HasElement(const wxString& element) const;
    // Every element name registered, in name order.
    std::vector<wxString> ElementNames() const;
    bool HasLegacyCode(int code) const;

    // A new object for the element, or null when the name is not an object's.
    std::unique_ptr<CDrawingObject> CreateByName(const wxString& element, CTavrinDoc* sheet) const;
    // A new object read from the legacy record body, or null when the code is
    // not an object record (nothing is read then).
    std::unique_ptr<CDrawingObject> LoadLegacy(int code, CTavrinDoc* sheet, CStream& stream) const;

private:
    // Looked up by the reader's view of a name, without a string made of it.
    std::map<std::wstring, Creator, std::less<>> m_byName;
    std::map<int, LegacyLoader> m_byCode;
};

// Registers every object family with the factory. Each family adds one call here.
void RegisterAllObjects(CObjectFactory& factory);
