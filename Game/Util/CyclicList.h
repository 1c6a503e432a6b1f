#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoList.h"

// A list walked round and round: Next gives items 1, 2, ..., n-1, 0, 1, ... from a reset list,
// and Current the item the last call gave (item 0 right after a reset). Every change of the
// items resets the walk. One runtime generic class ("CyclicList`1") for every T: its fields hold
// the same layout whatever T is.
namespace Game
{
VClass* GetCyclicListDefinition();

template<class T>
struct CyclicList : VObject
{
    int32_t currentIndex;
    VList<T>* items;
    int32_t lastIndex;   // the last item's index as of the last reset, -1 for an empty list

    static CyclicList* New(int32_t capacity)
    {
        CyclicList* list = Allocate();
        list->items = Vaxo::NewList<T>();
        list->items->set_Capacity(capacity);
        list->Reset();
        return list;
    }

    static CyclicList* New(VList<T>* collection)
    {
        CyclicList* list = Allocate();
        list->items = Vaxo::NewList<T>();
        list->items->AddRange(collection);
        list->Reset();
        return list;
    }

    void Reset()
    {
        lastIndex = items->get_Count() - 1;
        currentIndex = 0;
    }

    T get_Current() { return currentIndex < 0 ? T {} : items->get_Item(currentIndex); }

    T Next()
    {
        const int32_t old = currentIndex;
        currentIndex = old + 1;
        if (old >= lastIndex)
        {
            Reset();
            return items->get_Item(0);
        }
        return items->get_Item(old + 1);
    }

    // The first equal item becomes current; an absent one leaves no current item.
    void SetCurrent(T item) { currentIndex = items->IndexOf(item); }
    bool Contains(T item) { return items->Contains(item); }

    void Remove(T item)
    {
        if (items->Remove(item))
            Reset();
    }

    void AddRepeated(T item, int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            items->Add(item);
        Reset();
    }

    VList<T>* get_Items() { return items; }
    void set_Items(VList<T>* list)
    {
        items = list;
        Reset();
    }

private:
    static CyclicList* Allocate() { return Vaxo::New<CyclicList>(); }
};

void RegisterCyclicListClass(const char* image);
}

template<class T>
struct VClassOf<Game::CyclicList<T>>
{
    static VClass* Get() { return Vaxo::MakeGenericInstance(Game::GetCyclicListDefinition(), {Vaxo::ClassOfType<T>()}); }
};
