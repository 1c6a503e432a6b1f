/*
 * Converts strings between managed code and GameKit's UTF-8 texts, keeping null apart from empty
 * only on the way to managed code.
 */
#include "Runtime/Social/GameCenterText.h"

#include "Runtime/Mono/ScriptingGlue.h"

std::string GameKitText(ManagedStringArg text) { return text.IsNull() ? std::string() : text.ToUtf8Copy(); }

std::vector<std::string> GameKitTextList(ManagedArrayPtr texts)
{
    const int32_t count = GetManagedArrayLength(texts);
    std::vector<std::string> list;
    list.reserve(static_cast<size_t>(count));
    // A null element becomes an empty text instead of being skipped, so the list keeps the array's
    // length and order.
    for (int32_t i = 0; i < count; ++i)
        list.push_back(GameKitText(ManagedStringArg { reinterpret_cast<ManagedStringPtr>(GetManagedArrayElementRef(texts, i)) }));
    return list;
}

ManagedStringPtr ManagedTextOrNull(const std::optional<std::string>& text)
{
    // A present but empty text gives an empty managed string; only a missing one gives null.
    return text ? NewManagedStringUtf8Len(text->data(), static_cast<int32_t>(text->size())) : nullptr;
}
