/*
 * Synthesizes tones from a few JSON numbers and stages one sample bank per described resource.
 * WriteSoundResources checks a resource, lets MakeTone fill a SampleBankSound for each item of
 * "sounds", and hands them in the same order to AudioKit::WriteSampleBank. The bank is written
 * through StagedFiles, so it gets its final name only when the caller commits. The first bad
 * resource or sound ends the call, with banks written before it still staged.
 */
#include "Tools/DataBuilder/SoundResourceWriter.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "Platform/AudioKit/SampleBank.h"
#include "Runtime/Core/Files/PathUtilities.h"

namespace
{
constexpr int kMaxRate = 192000;
constexpr int kMaxChannels = 8;
constexpr double kMaxSeconds = 600.0;

// A value of the wrong type, such as "rate": "fast", takes the fallback just as an absent one
// does, without an error.
double NumberOr(const rapidjson::Value& object, const char* key, double fallback)
{
    return object.HasMember(key) && object[key].IsNumber() ? object[key].GetDouble() : fallback;
}

// A resource lands inside the output folder: no folders, no way up.
bool IsPlainName(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos && name != "." && name != "..";
}

bool MakeTone(const rapidjson::Value& json, AudioKit::SampleBankSound& sound, std::string& error)
{
    const int rate = static_cast<int>(NumberOr(json, "rate", 44100));
    const int channels = static_cast<int>(NumberOr(json, "channels", 1));
    const double seconds = NumberOr(json, "seconds", 1.0);
    const double frequency = NumberOr(json, "frequency", 440.0);
    const double level = NumberOr(json, "level", 0.25);
    // The ranges of seconds and level are tested in negated form so that a NaN, for which every
    // comparison is false, is rejected too.
    if (rate <= 0 || rate > kMaxRate || channels <= 0 || channels > kMaxChannels || !(seconds > 0.0 && seconds <= kMaxSeconds) || !(std::abs(level) <= 1.0))
    {
        error = "a sound needs a rate up to 192000, 1 to 8 channels, up to 600 seconds and a level within [-1, 1]";
        return false;
    }
    // The fraction of a frame is dropped. At the limits this is 600 * 192000 = 115200000 frames,
    // well within 32 bits.
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    sound.entry.codec = AudioKit::BANK_CODEC_PCM16;
    sound.entry.rate = static_cast<uint32_t>(rate);
    sound.entry.channels = static_cast<uint32_t>(channels);
    sound.entry.frames = frames;
    sound.data.resize(static_cast<size_t>(frames) * channels * 2);
    for (uint32_t frame = 0; frame < frames; ++frame)
    {
        const double phase = 2.0 * std::numbers::pi * frequency * frame / rate;
        // At frequency 0 the sine would be 0 in each frame, so the level itself becomes the
        // sample.
        const double value = frequency == 0.0 ? level : level * std::sin(phase);
        // Scaling by 32767 keeps a level of 1 and of -1 within 16 bits. A peak of 0.25 gives
        // 8191.75, rounded to 8192 and stored as the bytes 00 20.
        const int16_t sample = static_cast<int16_t>(std::lround(value * 32767.0));
        for (int channel = 0; channel < channels; ++channel)
        {
            // Channels are interleaved, two bytes per sample: with 2 channels, frame 3 of channel
            // 1 starts at (3 * 2 + 1) * 2 = 14. All channels carry the same tone.
            const size_t at = (static_cast<size_t>(frame) * channels + channel) * 2;
            sound.data[at] = static_cast<unsigned char>(sample & 0xff);
            sound.data[at + 1] = static_cast<unsigned char>((sample >> 8) & 0xff);
        }
    }
    return true;
}

}

bool WriteSoundResources(const rapidjson::Value& description, const std::string& builtFilePath, StagedFiles& outputs, std::string& error)
{
    if (!description.HasMember("resources"))
        return true;
    const rapidjson::Value& resources = description["resources"];
    if (!resources.IsArray())
    {
        error = "\"resources\" must be an array";
        return false;
    }
    for (const rapidjson::Value& resource : resources.GetArray())
    {
        if (!resource.IsObject() || !resource.HasMember("path") || !resource["path"].IsString() || !IsPlainName(resource["path"].GetString()) ||
            !resource.HasMember("sounds") || !resource["sounds"].IsArray())
        {
            error = "a resource needs a plain file name \"path\" and a \"sounds\" array";
            return false;
        }
        std::vector<AudioKit::SampleBankSound> sounds;
        for (const rapidjson::Value& json : resource["sounds"].GetArray())
        {
            AudioKit::SampleBankSound sound;
            if (!json.IsObject() || !MakeTone(json, sound, error))
            {
                error = std::string(resource["path"].GetString()) + ": " + (error.empty() ? "a sound must be an object" : error);
                return false;
            }
            sounds.push_back(std::move(sound));
        }
        const std::string path = JoinPath(GetParentPath(builtFilePath), resource["path"].GetString());
        const std::vector<unsigned char> bank = AudioKit::WriteSampleBank(sounds);
        if (!outputs.Write(path, bank.data(), bank.size(), error))
            return false;
    }
    return true;
}
