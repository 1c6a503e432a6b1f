/*
 * Gives managed code a stack and a queue as native templates. The stack adds no storage of its own
 * and works at the end of the list it derives from, while the queue keeps its items in a circular
 * array described by _head and _size. Taking or peeking at an item of an empty one raises through
 * RaiseEmptyCollection. NewStack and NewQueue look up the class through VClassOf, then allocate.
 */
#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoList.h"

namespace Vaxo
{
VClass* GetGenericStackDefinition();
VClass* GetGenericQueueDefinition();
[[noreturn]] void RaiseEmptyCollection(const char* what);
}

// Stack<T>: last in, first out; it has the list's layout, its top is the list's end.
template<class T>
struct VStack : VList<T>
{
    void Push(T value) { this->Add(value); }

    T Peek()
    {
        if (this->_size == 0)
            Vaxo::RaiseEmptyCollection("Stack");
        return this->get_Item(this->_size - 1);
    }

    T Pop()
    {
        // Peek raises on an empty stack, so RemoveAt is not reached with index -1.
        T value = Peek();
        this->RemoveAt(this->_size - 1);
        return value;
    }
};

// Queue<T>: first in, first out, over a ring of items.
template<class T>
struct VQueue : VObject
{
    VArrayOf<T>* _array;
    int32_t _head;
    int32_t _size;
    int32_t _version;

    int32_t get_Count() { return _size; }

    void Enqueue(T value)
    {
        // A null array (as after Clear) or a full one is replaced first, so the modulo below has a
        // non-zero length.
        if (_array == nullptr || _size == _array->length)
            Grow(_size == 0 ? 4 : _size * 2);
        // The first free slot follows the last item and wraps: with length 4, _head 3 and _size 2
        // it is (3 + 2) % 4 = 1.
        VArrayElements<T>(_array)[(_head + _size) % _array->length] = value;
        ++_size;
        ++_version;
    }

    T Peek()
    {
        if (_size == 0)
            Vaxo::RaiseEmptyCollection("Queue");
        return VArrayElements<T>(_array)[_head];
    }

    T Dequeue()
    {
        T value = Peek();
        // The vacated slot is cleared so that the ring no longer keeps the removed item reachable.
        VArrayElements<T>(_array)[_head] = T {};
        _head = (_head + 1) % _array->length;
        --_size;
        ++_version;
        return value;
    }

    bool Contains(T value)
    {
        for (int32_t i = 0; i < _size; ++i)
            if (Vaxo::ElementEquals(At(i), value))
                return true;
        return false;
    }

    void Clear()
    {
        _array = nullptr;
        _head = _size = 0;
        ++_version;
    }

private:
    T& At(int32_t index) { return VArrayElements<T>(_array)[(_head + index) % _array->length]; }

    void Grow(int32_t capacity)
    {
        VArrayOf<T>* array = Vaxo::NewArrayOf<T>(capacity);
        // At still reads through the old _array and _head, so both change after the copy. Items in
        // slots 3, 0, 1, 2 land in 0 to 3.
        for (int32_t i = 0; i < _size; ++i)
            VArrayElements<T>(array)[i] = At(i);
        _array = array;
        _head = 0;
    }
};

template<class T>
struct VClassOf<VStack<T>>
{
    static VClass* Get() { return Vaxo::MakeGenericInstance(Vaxo::GetGenericStackDefinition(), { Vaxo::ClassOfType<T>() }); }
};

template<class T>
struct VClassOf<VQueue<T>>
{
    static VClass* Get() { return Vaxo::MakeGenericInstance(Vaxo::GetGenericQueueDefinition(), { Vaxo::ClassOfType<T>() }); }
};

namespace Vaxo
{
template<class T>
VStack<T>* NewStack() { return static_cast<VStack<T>*>(NewObject(VClassOf<VStack<T>>::Get())); }
template<class T>
VQueue<T>* NewQueue() { return static_cast<VQueue<T>*>(NewObject(VClassOf<VQueue<T>>::Get())); }
}
