#include "Platform/AudioKit/DSP.h"

#include <algorithm>
#include <cstring>

#include "Platform/AudioKit/BuiltInEffect.h"
#include "Platform/AudioKit/ChannelGroup.h"
#include "Platform/AudioKit/System.h"

namespace AudioKit
{
namespace
{
typedef std::lock_guard<std::recursive_mutex> Guard;

const char* const kBuiltInNames[DSP_TYPE_MAX] = {
    "Unknown", "Mixer", "Oscillator", "Lowpass", "IT Lowpass", "Highpass", "Echo", "Flange",
    "Distortion", "Normalize", "ParamEQ", "Pitch Shifter", "Chorus", "VST", "Winamp", "IT Echo",
    "Compressor", "SFX Reverb", "Lowpass Simple", "Delay", "Tremolo", "LADSPA", "Mixer", "Highpass Simple",
};

using Float4 = float __attribute__((vector_size(16)));

// sum[i] = first(sum[i], input[i] * mix), four samples at a time: every unit of the graph mixes each
// of its sounding inputs into its buffer on every block, and the compiler cannot tell the two
// buffers apart to do this itself. The same products and sums as one sample at a time, also when
// input is sum (a cycle hands a unit its own last result).
template<class Combine>
void CombineScaled(float* sum, const float* input, float mix, size_t count, Combine combine)
{
    size_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        Float4 total;
        Float4 in;
        std::memcpy(&total, sum + i, sizeof total);
        std::memcpy(&in, input + i, sizeof in);
        total = combine(total, in * mix);
        std::memcpy(sum + i, &total, sizeof total);
    }
    for (; i < count; ++i)
        sum[i] = combine(sum[i], input[i] * mix);
}

void AddScaled(float* sum, const float* input, float mix, size_t count)
{
    CombineScaled(sum, input, mix, count, [](auto total, auto scaled) { return total + scaled; });
}

// What AddScaled would leave on a buffer of zeros, without reading the zeros: 0 + x is x except
// for x = -0, which the sum turns into +0, so the sum is kept.
const float* WriteScaled(float* sum, const float* input, float mix, size_t count)
{
    CombineScaled(sum, input, mix, count, [](auto, auto scaled) { return 0.0f + scaled; });
    return sum;
}

}

Result DSPConnection::getInputUnit(DSP** unit)
{
    if (unit == nullptr)
        return ERR_INVALID_PARAM;
    *unit = m_Input;
    return OK;
}

Result DSPConnection::getOutputUnit(DSP** unit)
{
    if (unit == nullptr)
        return ERR_INVALID_PARAM;
    *unit = m_Output;
    return OK;
}

Result DSPConnection::setMix(float volume)
{
    if (!(volume >= 0.0f) || volume > 1000.0f)
        return ERR_INVALID_PARAM;
    m_Mix.store(volume);
    return OK;
}

Result DSPConnection::getMix(float* volume)
{
    if (volume == nullptr)
        return ERR_INVALID_PARAM;
    *volume = m_Mix.load();
    return OK;
}

DSP::DSP(System* system, Role role, const char* name) : m_System(system), m_Role(role)
{
    std::strncpy(m_Name, name != nullptr ? name : "", sizeof(m_Name) - 1);
    m_State.instance = this;
}

DSP::~DSP()
{
    DisconnectEverything();
    delete m_BuiltIn;
}

Result DSP::InitFromDescription(const DSPDescription& description)
{
    m_Description = description;
    std::memcpy(m_Name, description.name, sizeof(m_Name));
    m_Name[sizeof(m_Name) - 1] = '\0';
    m_UserData.store(description.userData);
    if (description.create != nullptr)
        return description.create(&m_State);
    return OK;
}

Result DSP::InitBuiltIn(DSPType type)
{
    m_BuiltIn = MakeBuiltInEffect(type);
    if (m_BuiltIn == nullptr)
        return ERR_INVALID_PARAM;
    m_Type = type;
    std::strncpy(m_Name, kBuiltInNames[type], sizeof(m_Name) - 1);
    return OK;
}

bool DSP::Feeds(const DSP* target) const
{
    if (this == target)
        return true;
    for (DSPConnection* connection : m_Outputs)
        if (connection->m_Output->Feeds(target))
            return true;
    return false;
}

void DSP::Unlink(DSPConnection* connection)
{
    DSP* input = connection->m_Input;
    DSP* output = connection->m_Output;
    output->m_Inputs.erase(std::remove(output->m_Inputs.begin(), output->m_Inputs.end(), connection), output->m_Inputs.end());
    input->m_Outputs.erase(std::remove(input->m_Outputs.begin(), input->m_Outputs.end(), connection), input->m_Outputs.end());
    delete connection;
}

void DSP::DisconnectEverything()
{
    while (!m_Inputs.empty())
        Unlink(m_Inputs.back());
    while (!m_Outputs.empty())
        Unlink(m_Outputs.back());
}

Result DSP::getNumInputs(int* count)
{
    Guard guard(m_System->Lock());
    if (count == nullptr)
        return ERR_INVALID_PARAM;
    *count = static_cast<int>(m_Inputs.size());
    return OK;
}

Result DSP::getNumOutputs(int* count)
{
    Guard guard(m_System->Lock());
    if (count == nullptr)
        return ERR_INVALID_PARAM;
    *count = static_cast<int>(m_Outputs.size());
    return OK;
}

Result DSP::getInput(int index, DSP** input, DSPConnection** connection)
{
    Guard guard(m_System->Lock());
    if (input != nullptr)
        *input = nullptr;
    if (connection != nullptr)
        *connection = nullptr;
    if (index < 0 || index >= static_cast<int>(m_Inputs.size()))
        return ERR_INVALID_PARAM;
    if (input != nullptr)
        *input = m_Inputs[index]->m_Input;
    if (connection != nullptr)
        *connection = m_Inputs[index];
    return OK;
}

Result DSP::getOutput(int index, DSP** output, DSPConnection** connection)
{
    Guard guard(m_System->Lock());
    if (output != nullptr)
        *output = nullptr;
    if (connection != nullptr)
        *connection = nullptr;
    if (index < 0 || index >= static_cast<int>(m_Outputs.size()))
        return ERR_INVALID_PARAM;
    if (output != nullptr)
        *output = m_Outputs[index]->m_Output;
    if (connection != nullptr)
        *connection = m_Outputs[index];
    return OK;
}

Result DSP::addInput(DSP* input, DSPConnection** connection)
{
    Guard guard(m_System->Lock());
    if (connection != nullptr)
        *connection = nullptr;
    if (input == nullptr)
        return ERR_INVALID_PARAM;
    if (Feeds(input) || input->Feeds(this))
        return ERR_DSP_CONNECTION;
    DSPConnection* made = new DSPConnection(input, this);
    m_Inputs.push_back(made);
    input->m_Outputs.push_back(made);
    if (connection != nullptr)
        *connection = made;
    return OK;
}

Result DSP::disconnectFrom(DSP* other)
{
    Guard guard(m_System->Lock());
    if (other == nullptr)
    {
        DisconnectEverything();
        return OK;
    }
    for (size_t i = m_Inputs.size(); i-- > 0;)
        if (m_Inputs[i]->m_Input == other)
            Unlink(m_Inputs[i]);
    for (size_t i = m_Outputs.size(); i-- > 0;)
        if (m_Outputs[i]->m_Output == other)
            Unlink(m_Outputs[i]);
    return OK;
}

Result DSP::disconnectAll(bool inputs, bool outputs)
{
    Guard guard(m_System->Lock());
    while (inputs && !m_Inputs.empty())
        Unlink(m_Inputs.back());
    while (outputs && !m_Outputs.empty())
        Unlink(m_Outputs.back());
    return OK;
}

Result DSP::remove()
{
    Guard guard(m_System->Lock());
    if (IsOwnedBySystem())
        return ERR_BAD_COMMAND;
    // Every unit that fed this one now feeds its outputs, at the level it fed this one.
    struct Link
    {
        DSP* input;
        DSP* output;
        float mix;
    };
    KitVector<Link> links;
    for (DSPConnection* out : m_Outputs)
        for (DSPConnection* in : m_Inputs)
            links.push_back({in->m_Input, out->m_Output, in->m_Mix.load()});
    DisconnectEverything();
    for (const Link& link : links)
    {
        DSPConnection* made = nullptr;
        if (link.output->addInput(link.input, &made) == OK)
            made->m_Mix.store(link.mix);
    }
    return OK;
}

Result DSP::getInfo(char* name, unsigned int* version, int* channels, int* configWidth, int* configHeight)
{
    if (name != nullptr)
        std::memcpy(name, m_Name, sizeof(m_Name));
    if (version != nullptr)
        *version = m_Description.version;
    if (channels != nullptr)
        *channels = m_Description.channels;
    if (configWidth != nullptr)
        *configWidth = m_Description.configWidth;
    if (configHeight != nullptr)
        *configHeight = m_Description.configHeight;
    return OK;
}

Result DSP::getType(DSPType* type)
{
    if (type == nullptr)
        return ERR_INVALID_PARAM;
    *type = m_Type;
    return OK;
}

Result DSP::setBypass(bool bypass)
{
    m_Bypass.store(bypass);
    return OK;
}

Result DSP::getBypass(bool* bypass)
{
    if (bypass == nullptr)
        return ERR_INVALID_PARAM;
    *bypass = m_Bypass.load();
    return OK;
}

Result DSP::setActive(bool active)
{
    m_Active.store(active);
    return OK;
}

Result DSP::getActive(bool* active)
{
    if (active == nullptr)
        return ERR_INVALID_PARAM;
    *active = m_Active.load();
    return OK;
}

Result DSP::getNumParameters(int* count)
{
    if (count == nullptr)
        return ERR_INVALID_PARAM;
    *count = m_BuiltIn != nullptr ? m_BuiltIn->ParameterCount() : m_Description.numParameters;
    return OK;
}

Result DSP::setParameter(int index, float value)
{
    Guard guard(m_System->Lock());
    if (m_BuiltIn != nullptr)
        return m_BuiltIn->SetParameter(index, value);
    if (index < 0 || index >= m_Description.numParameters)
        return ERR_INVALID_PARAM;
    if (m_Description.setParameter == nullptr)
        return OK;
    return m_Description.setParameter(&m_State, index, value);
}

Result DSP::getParameter(int index, float* value, char* valueText, int valueTextLength)
{
    Guard guard(m_System->Lock());
    if (valueText != nullptr && valueTextLength > 0)
        valueText[0] = '\0';
    if (m_BuiltIn != nullptr)
    {
        if (index < 0 || index >= m_BuiltIn->ParameterCount())
            return ERR_INVALID_PARAM;
        if (value != nullptr)
            *value = m_BuiltIn->GetParameter(index);
        return OK;
    }
    if (index < 0 || index >= m_Description.numParameters)
        return ERR_INVALID_PARAM;
    if (m_Description.getParameter == nullptr)
        return OK;
    char text[32] = {};
    float got = 0.0f;
    Result result = m_Description.getParameter(&m_State, index, &got, text);
    if (value != nullptr)
        *value = got;
    if (valueText != nullptr && valueTextLength > 0)
    {
        std::strncpy(valueText, text, static_cast<size_t>(valueTextLength) - 1);
        valueText[valueTextLength - 1] = '\0';
    }
    return result;
}

Result DSP::reset()
{
    Guard guard(m_System->Lock());
    if (m_BuiltIn != nullptr)
        m_BuiltIn->Reset();
    if (m_Description.reset != nullptr)
        return m_Description.reset(&m_State);
    return OK;
}

Result DSP::setUserData(void* userData)
{
    m_UserData.store(userData);
    return OK;
}

Result DSP::getUserData(void** userData)
{
    if (userData == nullptr)
        return ERR_INVALID_PARAM;
    *userData = m_UserData.load();
    return OK;
}

Result DSP::getSystemObject(System** system)
{
    if (system == nullptr)
        return ERR_INVALID_PARAM;
    *system = m_System;
    return OK;
}

Result DSP::release()
{
    Guard guard(m_System->Lock());
    if (IsOwnedBySystem())
        return ERR_BAD_COMMAND;
    DisconnectEverything();
    m_System->ForgetDSP(this);
    if (m_Description.release != nullptr)
        m_Description.release(&m_State);
    delete this;
    return OK;
}

// A unit whose inputs are all silent neither clears nor sums its buffer: it stays silent, as a
// buffer of +0 would, which is all a silent unit's output can be (mix levels and volumes are finite
// and never negative, so scaling silence leaves +0). A silent input is skipped, not added: adding
// +0 changes nothing but a -0, and before the group's gain every sample here is a sum that began
// at +0 (channels add into the cleared buffer, WriteScaled adds to 0), which is never -0. A unit
// whose one sounding input comes at full level passes that input's buffer on instead of copying it
// (0 + x * 1 is x when x holds no -0). Returns the mix: null when silent, the in buffer, or the
// buffer passed on.
const float* DSP::MixInputs(uint64_t tick, unsigned int frames, int channels)
{
    size_t samples = static_cast<size_t>(frames) * channels;
    const float* mixed = nullptr;
    if (m_Role == Role::GroupMix && m_OwnerGroup != nullptr && m_OwnerGroup->HasChannels() && !m_OwnerGroup->EffectivePaused())
    {
        mixed = ClearInBuffer(samples);
        m_OwnerGroup->RenderChannels(m_InBuffer.data(), frames, channels);
    }
    if (m_Role == Role::SFXReverb && m_System->PreviousReverbSend() != nullptr)
        mixed = MixReverbSend(samples);
    for (DSPConnection* connection : m_Inputs)
    {
        float mix = connection->m_Mix.load(std::memory_order_relaxed);
        const float* input = connection->m_Input->Pull(tick, frames, channels);
        if (mix == 0.0f || input == nullptr)
            continue;
        if (mixed == nullptr && mix == 1.0f && connection->m_Input->PassesOnTo(this))
            mixed = input;
        else if (mixed == nullptr)
            mixed = WriteScaled(m_InBuffer.data(), input, mix, samples);
        else
        {
            float* own = OwnMix(mixed, samples);
            AddScaled(own, input, mix, samples);
            mixed = own;
        }
    }
    m_MixFreeOfNegativeZero = true;
    if (mixed != nullptr && m_Role == Role::GroupMix && m_OwnerGroup != nullptr)
    {
        float gain = m_OwnerGroup->OwnGain();
        if (gain != 1.0f)
        {
            float* own = OwnMix(mixed, samples);
            for (size_t i = 0; i < samples; ++i)
                own[i] *= gain;
            mixed = own;
            m_MixFreeOfNegativeZero = false;
        }
    }
    return mixed;
}

// Whether this unit's last result may be read by unit as its own mix: it has no other reader and
// holds no -0.
bool DSP::PassesOnTo(const DSP* unit) const
{
    return m_ResultFreeOfNegativeZero && m_Outputs.size() == 1 && m_Outputs[0]->m_Output == unit;
}

// The mix in this unit's own buffer, copied there when it was an input's buffer passed on.
float* DSP::OwnMix(const float* mixed, size_t samples)
{
    if (mixed != m_InBuffer.data())
        WriteScaled(m_InBuffer.data(), mixed, 1.0f, samples);
    return m_InBuffer.data();
}

const float* DSP::MixReverbSend(size_t samples)
{
    const MixBuffer& send = *m_System->PreviousReverbSend();
    ClearInBuffer(samples);
    for (size_t i = 0; i < samples && i < send.size(); ++i)
        m_InBuffer[i] += send[i];
    return m_InBuffer.data();
}

float* DSP::ClearInBuffer(size_t samples)
{
    std::fill(m_InBuffer.begin(), m_InBuffer.begin() + static_cast<ptrdiff_t>(samples), 0.0f);
    return m_InBuffer.data();
}

void DSP::RunProcessing(float* in, float* out, unsigned int frames, int channels)
{
    if (m_Role == Role::SFXReverb)
        static_cast<ReverbEffect*>(m_BuiltIn)->SetProperties(m_System->EffectiveReverb());
    if (m_BuiltIn != nullptr)
        m_BuiltIn->Process(in, out, frames, channels, m_System->OutputRate());
    else
        m_Description.read(&m_State, in, out, frames, channels, channels);
}

const float* DSP::Pull(uint64_t tick, unsigned int frames, int channels)
{
    if (m_MixedTick == tick)
        return m_Result;
    m_MixedTick = tick;
    size_t samples = static_cast<size_t>(frames) * channels;
    if (m_InBuffer.size() < samples)
    {
        m_InBuffer.resize(samples);
        m_OutBuffer.resize(samples);
    }
    m_Result = nullptr;
    m_ResultFreeOfNegativeZero = true;
    if (!m_Active.load(std::memory_order_relaxed))
        return m_Result;
    const float* mixed = MixInputs(tick, frames, channels);
    bool processes = m_BuiltIn != nullptr || m_Description.read != nullptr;
    if (!processes || m_Bypass.load(std::memory_order_relaxed))
    {
        m_Result = mixed;
        m_ResultFreeOfNegativeZero = m_MixFreeOfNegativeZero;
        return m_Result;
    }
    // An effect may sound on silence (a tail, a generator): it gets the zeros to read.
    float* in = mixed != nullptr ? OwnMix(mixed, samples) : ClearInBuffer(samples);
    RunProcessing(in, m_OutBuffer.data(), frames, channels);
    m_Result = m_OutBuffer.data();
    m_ResultFreeOfNegativeZero = false;
    return m_Result;
}
}
