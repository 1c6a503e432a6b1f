#pragma once
#include <cstdint>

// Parameter kinds of a component message: 0 none, a ClassID (a pointer to an engine object of that
// class), or one of these codes.
enum MessageParameterType : int32_t
{
    kMessageParameterNone = 0,
    kMessageParameterInt = 100000,
    kMessageParameterBool = 100001,
    kMessageParameterFloat = 100002,
    kMessageParameterScriptObject = 100003,
    kMessageParameterCollision = 100004,
    kMessageParameterVelocityChange = 100005,
    kMessageParameterAnimatorMove = 100006,
    kMessageParameterCollision2D = 100007,
    kMessageParameterAudioMixerFloat = 100008,
    kMessageParameterAudioMixerSwitch = 100009,
    kMessageParameterPolygon2D = 100010,
};

enum ComponentMessageOptions : int32_t
{
    kMessageOptionNone = 0,
    // The script component's default handler receives it.
    kMessageScriptVisible = 0x1,
    // Never entered in the dispatch table: no index, never sent.
    kMessageNotInTable = 0x2,
    // Not delivered to disabled script components.
    kMessageNotForDisabledScripts = 0x4,
};

// A built-in message: a static record that lives for the whole run. The name is also the script
// method name.
struct ComponentMessage
{
    const char* name;
    const char* scriptParameterTypeName;
    int32_t index;
    int32_t parameterType;
    int32_t options;
};
