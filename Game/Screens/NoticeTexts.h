#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObject.h"

// The pages of the notice card, in the order they are shown (a static class).
namespace Game
{
struct NoticeTexts : VObject
{
    static inline VArrayOf<VString*>* texts = nullptr;

    static void Fill();
    static int32_t Count();
    // An index outside the table raises the index exception.
    static VString* Get(int32_t index);
};

void RegisterNoticeTextsClass(const char* image);
}
