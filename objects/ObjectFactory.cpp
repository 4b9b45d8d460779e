/*
 * Keeps two registries, element names to creators and legacy record codes to loaders, and answers
 * lookups in them. RegisterLegacy wraps a plain creator into a loader that calls the new object's
 * LoadBinary, so LoadLegacy treats both kinds of registration alike. Get builds the shared factory
 * and runs RegisterAllObjects on it once, before its first return.
 */
#include "objects/ObjectFactory.h"

#include "objects/DrawingObject.h"

CObjectFactory& CObjectFactory::Get()
{
    static CObjectFactory factory;
    // Function-local statics initialise once, thread-safely; the registration
    // functions receive the factory, so they never re-enter Get().
    static const bool registered = (RegisterAllObjects(factory), true);
    (void)registered;
    return factory;
}

bool CObjectFactory::RegisterXml(const wxString& element, Creator creator)
{
    if (element.empty() || !creator)
        return false;
    // emplace leaves an existing entry untouched and reports false, so the first registration of a
    // name wins.
    return m_byName.emplace(element.ToStdWstring(), std::move(creator)).second;
}

bool CObjectFactory::RegisterLegacy(int code, Creator creator)
{
    if (!creator)
        return false;
    // The creator moves into the lambda, and the record code is ignored because the object's own
    // LoadBinary reads the body; a null object from the creator reads nothing.
    return RegisterLegacyLoader(code, [creator = std::move(creator)](CTavrinDoc* sheet, CStream& stream, int) {
        std::unique_ptr<CDrawingObject> object = creator(sheet);
        if (object)
            object->LoadBinary(stream);
        return object;
    });
}

bool CObjectFactory::RegisterLegacyLoader(int code, LegacyLoader loader)
{
    // Record codes are one byte; 0 ends a record stream.
    if (code <= 0 || code > 255 || !loader)
        return false;
    return m_byCode.emplace(code, std::move(loader)).second;
}

namespace {

// A view over the text's wide characters, so that m_byName's transparent comparator can look it up
// without building a std::wstring; it must not outlive text.
std::wstring_view View(const wxString& text) { return std::wstring_view(text.wc_str(), text.length()); }

}  // namespace

bool CObjectFactory::HasElement(const wxString& element) const { return m_byName.find(View(element)) != m_byName.end(); }

std::vector<wxString> CObjectFactory::ElementNames() const
{
    std::vector<wxString> names;
    names.reserve(m_byName.size());
    // std::map walks its keys in ascending order, which gives the name order.
    for (const auto& entry : m_byName)
        names.emplace_back(entry.first);
    return names;
}

bool CObjectFactory::HasLegacyCode(int code) const { return m_byCode.count(code) != 0; }

std::unique_ptr<CDrawingObject> CObjectFactory::CreateByName(const wxString& element, CTavrinDoc* sheet) const
{
    const auto it = m_byName.find(View(element));
    if (it == m_byName.end())
        return nullptr;
    return it->second(sheet);
}

std::unique_ptr<CDrawingObject> CObjectFactory::LoadLegacy(int code, CTavrinDoc* sheet, CStream& stream) const
{
    const auto it = m_byCode.find(code);
    if (it == m_byCode.end())
        return nullptr;
    // The code is passed on so that one loader registered under several codes can tell which form
    // to read.
    return it->second(sheet, stream, code);
}
