#pragma once
// The object list of a sheet and the read-only view its many readers walk.
// The list owns its objects; the view hands out observer pointers, so that a
// reader writes `for (CDrawingObject* object : sheet.GetObjects())` and never
// touches the owning pointers.
#include <cstddef>
#include <iterator>
#include <list>
#include <memory>

class CDrawingObject;

using SheetObjectList = std::list<std::unique_ptr<CDrawingObject>>;

class SheetObjectView {
public:
    class Iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = CDrawingObject*;
        using difference_type = std::ptrdiff_t;
        using pointer = CDrawingObject* const*;
        using reference = CDrawingObject*;

        Iterator() = default;
        explicit Iterator(SheetObjectList::const_iterator it) : m_it(it) {}

        CDrawingObject* operator*() const { return m_it->get(); }
        Iterator& operator++()
        {
            ++m_it;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator old = *this;
            ++m_it;
            return old;
        }
        Iterator& operator--()
        {
            --m_it;
            return *this;
        }
        Iterator operator--(int)
        {
            Iterator old = *this;
            --m_it;
            return old;
        }
        bool operator==(const Iterator& other) const = default;

    private:
        SheetObjectList::const_iterator m_it;
    };

    explicit SheetObjectView(const SheetObjectList& list) : m_list(&list) {}

    Iterator begin() const { return Iterator(m_list->begin()); }
    Iterator end() const { return Iterator(m_list->end()); }
    CDrawingObject* front() const { return m_list->front().get(); }
    CDrawingObject* back() const { return m_list->back().get(); }
    std::size_t size() const { return m_list->size(); }
    bool empty() const { return m_list->empty(); }

private:
    const SheetObjectList* m_list;
};
