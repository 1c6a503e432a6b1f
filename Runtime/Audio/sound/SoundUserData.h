#pragma once
#include <cstdint>
#include <cstring>

#include "Runtime/Core/Hash/Crc32.h"

// What sound code hands the kit as a channel's or sound's user data: a tag naming the owner's
// type, the owner and the text the tag was made from. Kit callbacks accept the record only when
// the tag is the one of the type they expect, so a record of another owner is never misread.
struct SoundUserDataGeneric
{
    uint32_t typeTag;
    void* object;
    const char* typeText;

    // T names itself through a static UserDataText().
    template<class T>
    static uint32_t TagOf()
    {
        static const uint32_t tag = CrcFinalize(CrcUpdate(CrcInit(), T::UserDataText(), std::strlen(T::UserDataText())));
        return tag;
    }

    template<class T>
    static SoundUserDataGeneric For(T* object)
    {
        return SoundUserDataGeneric {TagOf<T>(), object, T::UserDataText()};
    }

    // The owner the kit's user-data pointer stands for, or null when it is not a T's record.
    template<class T>
    static T* OwnerOf(const void* userData)
    {
        const SoundUserDataGeneric* record = static_cast<const SoundUserDataGeneric*>(userData);
        if (record == nullptr || record->typeTag != TagOf<T>())
            return nullptr;
        return static_cast<T*>(record->object);
    }
};
