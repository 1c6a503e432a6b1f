#pragma once

// What a light's events run (the command buffers of its shadow map and screen-space mask): the
// render loops, which run them, make it when the first is attached; the light's record owns it,
// and a copy of the record holds a duplicate, so a job's snapshot never shares it with the light.
class LightEventCommands
{
public:
    virtual ~LightEventCommands() = default;
    // Made in kMemRenderer memory, as the record frees it.
    virtual LightEventCommands* Duplicate() const = 0;
};
