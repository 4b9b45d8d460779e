#pragma once
// The numbers the XML readers of this thread read while a watch lives: where each
// stood (the element around it, its element, its attribute; no attribute for an
// element's text) and the range it was taken in. It answers which numbers a file
// form holds, so that a check over every number of a form meets a new one as soon
// as a reader reads it. Watches nest; the innermost one notes.
#include <compare>
#include <set>
#include <string>

class CXMLNumberWatch {
public:
    struct Number {
        std::wstring parent;
        std::wstring element;
        std::wstring attribute;
        double lo = 0;
        double hi = 0;
        // Read as a whole number (a fraction is rounded).
        bool whole = false;

        auto operator<=>(const Number&) const = default;
    };

    CXMLNumberWatch();
    ~CXMLNumberWatch();
    CXMLNumberWatch(const CXMLNumberWatch&) = delete;
    CXMLNumberWatch& operator=(const CXMLNumberWatch&) = delete;

    const std::set<Number>& Numbers() const { return m_numbers; }

    // Notes a number with the innermost watch of this thread, if any.
    static void Note(const Number& number);
    // Whether a watch lives on this thread (readers then say where each number stood).
    static bool IsWatching() { return s_current != nullptr; }

private:
    static thread_local CXMLNumberWatch* s_current;
    CXMLNumberWatch* m_previous;
    std::set<Number> m_numbers;
};
