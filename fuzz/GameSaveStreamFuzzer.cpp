// libFuzzer target for the save files' stream reader: arbitrary bytes read as an MS-NRBF stream
// against a serializable record class with a member of every stored kind. A stream the reader
// refuses raises its managed failure; one it reads must write again and read back. Seeds: streams
// of record graphs written by the save files' own writer (shared and cyclic references, every
// member kind, runs of nulls), and the empty input.
#include <string>
#include <vector>

#include "FuzzCorpus.h"
#include "Game/Util/NrbfFormat.h"
#include "Game/Util/NrbfReader.h"
#include "Game/Util/NrbfWriter.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "TestSupport/ScriptRuntimeAlone.h"

namespace
{
constexpr const char* kImage = "SaveStreamFuzz.dll";

struct FuzzRecord : VObject
{
    int32_t number;
    double ratio;
    bool flag;
    char16_t letter;
    VString* text;
    VArrayOf<int64_t>* longs;
    VArrayOf<VString*>* texts;
    VArrayOf<VObject*>* items;
    FuzzRecord* next;
    VObject* anything;
};

void RegisterFuzzImage()
{
    using R = FuzzRecord;
    Vaxo::GetOrCreateImage(kImage);
    Game::Nrbf::RegisterSerializationException(kImage);
    Vaxo::Class<R>(kImage, "Fuzz", "FuzzRecord")
        .Flags(kVTypeAttrPublic | kVTypeAttrSerializable)
        .Field<&R::number>("number")
        .Field<&R::ratio>("ratio")
        .Field<&R::flag>("flag")
        .Field<&R::letter>("letter")
        .Field<&R::text>("text")
        .Field<&R::longs>("longs")
        .Field<&R::texts>("texts")
        .Field<&R::items>("items")
        .Field<&R::next>("next")
        .Field<&R::anything>("anything");
    Vaxo::FinishImage(kImage);
}

FuzzRecord* NewRecord(int32_t number)
{
    auto* record = static_cast<FuzzRecord*>(Vaxo::NewObject(VClassOf<FuzzRecord>::Get()));
    record->number = number;
    return record;
}

FuzzSeeds MakeSeeds()
{
    FuzzRecord* first = NewRecord(7);
    FuzzRecord* second = NewRecord(-1);
    VString* shared = Vaxo::NewStringUtf8("shared \xc3\xa9");
    first->ratio = 0.25;
    first->flag = true;
    first->letter = u'\x263a';
    first->text = shared;
    first->longs = Vaxo::NewArrayOf<int64_t>(3);
    first->texts = Vaxo::NewArrayOf<VString*>(3);
    VArrayElements<VString*>(first->texts)[0] = shared;
    first->items = Vaxo::NewArrayOf<VObject*>(300);
    int32_t boxed = 5;
    VArrayElements<VObject*>(first->items)[0] = Vaxo::Box(Vaxo::ClassOfType<int32_t>(), &boxed);
    VArrayElements<VObject*>(first->items)[1] = second;
    VArrayElements<VObject*>(first->items)[299] = shared;
    first->next = second;
    second->next = first;
    second->anything = second;
    FuzzSeeds seeds;
    for (VObject* root : {static_cast<VObject*>(first), static_cast<VObject*>(NewRecord(1)), static_cast<VObject*>(shared)})
        seeds.push_back(Game::Nrbf::WriteStream(root));
    seeds.emplace_back();
    return seeds;
}

VObject* ReadOrNull(const std::vector<uint8_t>& bytes)
{
    try
    {
        return Game::Nrbf::ReadStream(bytes.data(), bytes.size());
    }
    catch (const VaxoExceptionWrapper&)
    {
        return nullptr;
    }
}
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsolePrintHook(&SwallowConsole);
    if (!StartScriptRuntimeAlone({&RegisterQuorlEngineImage, &RegisterFuzzImage}))
        __builtin_trap();
    SeedCorpusFolders(*argc, *argv, &MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VObject* graph = ReadOrNull(std::vector<uint8_t>(data, data + size));
    if (graph == nullptr)
        return 0;
    // What was read is a graph of stored kinds only: it writes, and what it writes reads.
    const std::vector<uint8_t> written = Game::Nrbf::WriteStream(graph);
    if (ReadOrNull(written) == nullptr)
        __builtin_trap();
    return 0;
}
