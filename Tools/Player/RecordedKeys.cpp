#include "Tools/Player/RecordedKeys.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Platform/App/SdlLibrary.h"

namespace
{
struct RecordedKeyEvent
{
    int frame = 0;
    SDL_Keycode key = SDLK_UNKNOWN;
    bool down = false;
};

constexpr int kMaxRecordedFrame = 1000000000;

std::vector<RecordedKeyEvent> s_KeyEvents;
size_t s_NextKeyEvent = 0;

const char* EventName(const rapidjson::Value& value)
{
    if (!value.IsObject())
        return nullptr;
    const auto name = value.FindMember("event");
    return name != value.MemberEnd() && name->value.IsString() ? name->value.GetString() : nullptr;
}

bool ReadFrame(const rapidjson::Value& value, int& frame)
{
    const auto member = value.FindMember("frame");
    if (member == value.MemberEnd() || !member->value.IsNumber())
        return false;
    const double number = member->value.GetDouble();
    if (!(number >= 1.0 && number <= kMaxRecordedFrame) || number != std::floor(number))
        return false;
    frame = static_cast<int>(number);
    return true;
}

// The name as SDL reads it; SDL is loaded here, before the window system starts, when it was not.
SDL_Keycode ReadKey(const rapidjson::Value& value)
{
    const auto member = value.FindMember("key");
    const SdlLibrary* sdl = GetSdlLibrary();
    if (member == value.MemberEnd() || !member->value.IsString() || sdl == nullptr)
        return SDLK_UNKNOWN;
    return sdl->SDL_GetKeyFromName(member->value.GetString());
}

void QueueKeyEvent(const RecordedKeyEvent& recorded)
{
    SDL_Event event {};
    event.type = recorded.down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = recorded.down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = recorded.key;
    Sdl().SDL_PushEvent(&event);
}
}

bool IsRecordedKeyEvent(const rapidjson::Value& value)
{
    const char* name = EventName(value);
    return name != nullptr && (std::strcmp(name, "keydown") == 0 || std::strcmp(name, "keyup") == 0);
}

bool AddRecordedKeyEvent(const rapidjson::Value& value)
{
    RecordedKeyEvent event;
    if (!IsRecordedKeyEvent(value) || !ReadFrame(value, event.frame))
        return false;
    event.key = ReadKey(value);
    event.down = std::strcmp(EventName(value), "keydown") == 0;
    if (event.key == SDLK_UNKNOWN)
        return false;
    // Kept in frame order; events of one frame stay in file order.
    const auto after = std::upper_bound(s_KeyEvents.begin(), s_KeyEvents.end(), event.frame,
                                        [](int frame, const RecordedKeyEvent& kept) { return frame < kept.frame; });
    s_KeyEvents.insert(after, event);
    return true;
}

void QueueRecordedKeysUpTo(int frame)
{
    while (s_NextKeyEvent < s_KeyEvents.size() && s_KeyEvents[s_NextKeyEvent].frame <= frame)
        QueueKeyEvent(s_KeyEvents[s_NextKeyEvent++]);
}
