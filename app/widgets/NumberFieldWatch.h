#pragma once
// The dialog fields read as numbers on this thread while a watch lives: each
// field NumberFields reads or refuses as a number, and each a dialog reads by
// a rule of its own and notes. It answers which fields of a dialog take
// numbers, so that a check over every number field of every dialog meets a new
// one as soon as a dialog reads it. Watches nest; the innermost one notes.
#include <set>

class wxWindow;

class CNumberFieldWatch {
public:
    CNumberFieldWatch();
    ~CNumberFieldWatch();
    CNumberFieldWatch(const CNumberFieldWatch&) = delete;
    CNumberFieldWatch& operator=(const CNumberFieldWatch&) = delete;

    const std::set<const wxWindow*>& Fields() const { return m_fields; }
    void Clear() { m_fields.clear(); }

    // Notes a field with the innermost watch of this thread, if any.
    static void Note(const wxWindow* field);

private:
    static thread_local CNumberFieldWatch* s_current;
    CNumberFieldWatch* m_previous;
    std::set<const wxWindow*> m_fields;
};
