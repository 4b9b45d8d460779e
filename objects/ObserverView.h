#pragma once
// A read-only view of a list of owning pointers, and the object list of a sheet
// that its many readers walk through it.
// The list owns its objects; the view hands out observer pointers, so that a
// reader writes `for (CDrawingObject* object : sheet.GetObjects())` and never
// touches the owning pointers.
#include <cstddef>
#include <iterator>
#include <list>
#include <memory>

class CDrawingObject;

using SheetObjectList = std::list<std::unique_ptr<CDrawingObject>>;

// Walks a container of owning pointers handing out the observer pointers.
template <class OwnerIterator>
class ObserverIterator {
public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = CDrawingObject*;
    using difference_type = std::ptrdiff_t;
    using pointer = CDrawingObject* const*;
    using reference = CDrawingObject*;

    ObserverIterator() = default;
    explicit ObserverIterator(OwnerIterator it) : m_it(it) {}

    CDrawingObject* operator*() const { return m_it->get(); }
    ObserverIterator& operator++()
    {
        ++m_it;
        return *this;
    }
    ObserverIterator operator++(int)
    {
        ObserverIterator old = *this;
        ++m_it;
        return old;
    }
    ObserverIterator& operator--()
    {
        --m_it;
        return *this;
    }
    ObserverIterator operator--(int)
    {
        ObserverIterator old = *this;
        --m_it;
        return old;
    }
    bool operator==(const ObserverIterator& other) const = default;

private:
    OwnerIterator m_it;
};

// A read-only view of a container of owning pointers (a sheet's list, a symbol's
// drawing) that the owner keeps alive for as long as the view is used.
template <class Container>
class ObserverView {
public:
    using Iterator = ObserverIterator<typename Container::const_iterator>;

    ObserverView() = default;
    explicit ObserverView(const Container& objects) : m_objects(&objects) {}

    Iterator begin() const { return m_objects ? Iterator(m_objects->begin()) : Iterator(); }
    Iterator end() const { return m_objects ? Iterator(m_objects->end()) : Iterator(); }
    CDrawingObject* front() const { return m_objects->front().get(); }
    CDrawingObject* back() const { return m_objects->back().get(); }
    // For random-access containers only.
    CDrawingObject* operator[](std::size_t i) const { return (*m_objects)[i].get(); }
    std::size_t size() const { return m_objects ? m_objects->size() : 0; }
    bool empty() const { return size() == 0; }

private:
    const Container* m_objects = nullptr;
};

using SheetObjectView = ObserverView<SheetObjectList>;
