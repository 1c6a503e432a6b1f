#include "Tools/Player/RecordedKeys.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/App/SdlLibrary.h"

namespace
{
// A key going down or up, or, with `text`, the characters typed (what the window system sends
// while a text field has the keyboard).
struct RecordedKeyEvent
{
    int frame = 0;
    SDL_Keycode key = SDLK_UNKNOWN;
    bool down = false;
    std::string text;
};

// What one text event of the window system holds, its terminating zero aside.
constexpr size_t kMostTextBytes = sizeof(SDL_TextInputEvent::text) - 1;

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

// The typed text of a "text" event: a string of 1 to 31 bytes.
bool ReadText(const rapidjson::Value& value, std::string& text)
{
    const auto member = value.FindMember("text");
    if (member == value.MemberEnd() || !member->value.IsString())
        return false;
    text.assign(member->value.GetString(), member->value.GetStringLength());
    return !text.empty() && text.size() <= kMostTextBytes;
}

void QueueKeyEvent(const RecordedKeyEvent& recorded)
{
    SDL_Event event {};
    if (!recorded.text.empty())
    {
        event.type = SDL_TEXTINPUT;
        std::memcpy(event.text.text, recorded.text.c_str(), recorded.text.size() + 1);
        Sdl().SDL_PushEvent(&event);
        return;
    }
    event.type = recorded.down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = recorded.down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = recorded.key;
    Sdl().SDL_PushEvent(&event);
}
}

bool IsRecordedKeyEvent(const rapidjson::Value& value)
{
    const char* name = EventName(value);
    return name != nullptr && (std::strcmp(name, "keydown") == 0 || std::strcmp(name, "keyup") == 0 || std::strcmp(name, "text") == 0);
}

bool AddRecordedKeyEvent(const rapidjson::Value& value)
{
    RecordedKeyEvent event;
    if (!IsRecordedKeyEvent(value) || !ReadFrame(value, event.frame))
        return false;
    if (std::strcmp(EventName(value), "text") == 0)
    {
        if (!ReadText(value, event.text))
            return false;
    }
    else
    {
        event.key = ReadKey(value);
        event.down = std::strcmp(EventName(value), "keydown") == 0;
        if (event.key == SDLK_UNKNOWN)
            return false;
    }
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
