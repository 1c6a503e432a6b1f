/*
 * Builds one known set of field values twice: FillGolden sets them on a live managed instance, and
 * GoldenScriptBytes spells out the bytes those values are stored as. The two are kept in step by
 * hand, field by field in stored order, so a value changed in one must change in the other. The
 * expected bytes come from the append helpers and not from the serializer, so a comparison with
 * real output is an independent check. A few fields are filled but have no entry in the bytes,
 * which is how the tests see that they are left out.
 */
#include "ScriptSerializationSupport.h"

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoString.h"

namespace scriptsertests
{
using namespace goldenscripts;

namespace
{
Item* NewItem(int32_t count, const char* name)
{
    auto* item = static_cast<Item*>(Vaxo::NewObject(VClassOf<Item>::Get()));
    item->count = count;
    item->name = Vaxo::NewStringUtf8(name);
    return item;
}

void AppendItem(std::vector<uint8_t>& out, int32_t count, const char* name)
{
    scriptingtests::AppendInt32(out, count);
    scriptingtests::AppendString(out, name);
}

void AppendPPtr(std::vector<uint8_t>& out, InstanceID id)
{
    // A reference takes 12 bytes: the instance ID in the first four, then eight zero bytes. A null
    // reference goes through the same path with kInstanceIDNone.
    scriptingtests::AppendInt32(out, id);
    AppendValue<int64_t>(out, 0);
}
}

void FillGolden(Golden& golden, ::MonoBehaviour* target)
{
    golden.baseValue = -5;
    golden.baseCount = 6;
    golden.flag = true;
    golden.letter = u'Z';
    golden.number = 0x01020304;
    golden.small = 0xab;
    golden.big = 0x1122334455667788LL;
    golden.precise = 2.5;
    golden.ratio = 0.25f;
    // The explicit length of 3 carries the text past its inner zero byte; without it a C string
    // would end after "a".
    golden.text = Vaxo::NewStringUtf8("a\0b", 3);
    golden.intMood = IntMood::Wild;
    golden.byteMood = ByteMood::High;
    // This value has no counterpart in GoldenScriptBytes, so a fresh instance that reads the bytes
    // keeps its default here.
    golden.shortMood = ShortMood::Steep;
    golden.v2 = { 1, 2 };
    golden.v3 = { 3, 4, 5 };
    golden.v4 = { 6, 7, 8, 9 };
    golden.rotation = { 0, 0, 0, 1 };
    golden.rect = { 10, 20, 30, 40 };
    // The translation 5, 6, 7 sits in the last group of four here, while the stored form goes row
    // by row, so its first row comes out as 1, 0, 0, 5.
    golden.matrix = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1 };
    golden.bounds = { { 1, 2, 3 }, { 0.5f, 0.5f, 0.5f } };
    golden.color = { 0.25f, 0.5f, 0.75f, 1 };
    golden.color32 = { 1, 2, 3, 4 };
    golden.mask = { 0x20 };
    // The field holds the target's managed instance, but what gets stored is the target's instance
    // ID, so the target needs its script class set before this call.
    golden.target = reinterpret_cast<scriptingtests::MonoBehaviour*>(target->GetInstance());
    golden.numbers = Vaxo::NewArrayOf<int32_t>(3);
    for (int32_t i = 0; i < 3; ++i)
        VArrayElements<int32_t>(golden.numbers)[i] = 10 * (i + 1);
    golden.path = Vaxo::NewList<QuorlEngine::Vector3>();
    golden.path->Add({ 1, 1, 1 });
    golden.path->Add({ 2, 2, 2 });
    // Only element 0 is assigned; element 1 stays null on purpose, to show how a null string is
    // stored.
    golden.names = Vaxo::NewArrayOf<VString*>(2);
    VArrayElements<VString*>(golden.names)[0] = Vaxo::NewStringUtf8("one");
    golden.bytes = Vaxo::NewArrayOf<uint8_t>(5);
    // Five elements are not a multiple of four, so the stored array needs three padding bytes.
    for (int32_t i = 0; i < 5; ++i)
        VArrayElements<uint8_t>(golden.bytes)[i] = static_cast<uint8_t>(i + 1);
    golden.targets = Vaxo::NewArrayOf<scriptingtests::MonoBehaviour*>(1);
    VArrayElements<scriptingtests::MonoBehaviour*>(golden.targets)[0] = golden.target;
    golden.item = NewItem(7, "seven");
    golden.point = { 3, 1.5f };
    golden.items = Vaxo::NewArrayOf<Item*>(2);
    VArrayElements<Item*>(golden.items)[0] = NewItem(1, "x");
    VArrayElements<Item*>(golden.items)[1] = NewItem(2, "yz");
    golden.points = Vaxo::NewArrayOf<Point>(1);
    VArrayElements<Point>(golden.points)[0] = { 8, 9 };
    golden.kept = 77;
    // This field and the next two get nonzero values that the expected bytes lack. If one were
    // stored by mistake, the output would grow, and the value read back would no longer be 0.
    golden.secret = 88;
    golden.frozen = 99;
    golden.transientValue = 111;
}

// Lists the stored form in order, base class fields first. Small fields are written with their
// padding spelled out, and the values passed to AppendValue are copied as they lie in the host's
// memory, so the result is in the host's byte order.
std::vector<uint8_t> GoldenScriptBytes(InstanceID targetID, size_t* numbersCountAt)
{
    using scriptingtests::AppendInt32;
    using scriptingtests::AppendString;
    std::vector<uint8_t> out;
    AppendInt32(out, -5);                                    // baseValue, the base class first
    AppendInt32(out, 6);                                     // baseCount
    out.insert(out.end(), { 0x01, 0, 0, 0 });                 // flag, padded
    out.insert(out.end(), { 'Z', 0, 0, 0 });                  // letter, padded
    AppendInt32(out, 0x01020304);                            // number
    out.insert(out.end(), { 0xab, 0, 0, 0 });                 // small, padded
    AppendValue<int64_t>(out, 0x1122334455667788LL);         // big, not aligned to 8
    AppendValue<double>(out, 2.5);                           // precise
    AppendValue<float>(out, 0.25f);                          // ratio
    AppendString(out, "a\0b", 3);                            // text keeps its zero byte
    AppendInt32(out, 7);                                     // intMood
    out.insert(out.end(), { 200, 0, 0, 0 });                  // byteMood; shortMood is left out
    // Float structs follow each other with nothing between them, so five fields make one run of 2
    // + 3 + 4 + 4 + 4 = 17 floats.
    for (float value : { 1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f, 9.f, 0.f, 0.f, 0.f, 1.f, 10.f, 20.f, 30.f, 40.f })
        AppendValue(out, value);                             // v2, v3, v4, rotation, rect
    // The matrix row by row: e03, e13, e23 hold the translation.
    for (float value : { 1.f, 0.f, 0.f, 5.f, 0.f, 1.f, 0.f, 6.f, 0.f, 0.f, 1.f, 7.f, 0.f, 0.f, 0.f, 1.f })
        AppendValue(out, value);
    for (float value : { 1.f, 2.f, 3.f, 0.5f, 0.5f, 0.5f, 0.25f, 0.5f, 0.75f, 1.f })
        AppendValue(out, value);                             // bounds, color
    out.insert(out.end(), { 1, 2, 3, 4 });                    // color32 as it lies in memory
    AppendInt32(out, 0x20);                                  // mask
    AppendPPtr(out, targetID);                               // target
    AppendPPtr(out, kInstanceIDNone);                        // buddy
    // Taken just before the count is appended, so it points at the count and not at the first
    // element. It is relative to the script's own bytes; a caller with a whole object must add the
    // length of the part in front.
    if (numbersCountAt != nullptr)
        *numbersCountAt = out.size();
    // The leading 3 is the element count; 10, 20 and 30 are the elements.
    for (int32_t value : { 3, 10, 20, 30 })
        AppendInt32(out, value);                             // numbers
    AppendInt32(out, 2);                                     // path: the List's count, not its capacity
    for (float value : { 1.f, 1.f, 1.f, 2.f, 2.f, 2.f })
        AppendValue(out, value);
    AppendInt32(out, 2);                                     // names: a null element is stored empty
    AppendString(out, "one");
    AppendString(out, "");
    AppendInt32(out, 5);                                     // bytes, padded after the elements
    // Five elements and three zeros make 8 bytes. The padding follows the whole array, not each
    // element.
    out.insert(out.end(), { 1, 2, 3, 4, 5, 0, 0, 0 });
    AppendInt32(out, 1);                                     // targets
    AppendPPtr(out, targetID);
    AppendItem(out, 7, "seven");                             // item; its self field is left out
    AppendInt32(out, 3);                                     // point
    AppendValue(out, 1.5f);
    AppendInt32(out, 2);                                     // items
    AppendItem(out, 1, "x");
    AppendItem(out, 2, "yz");
    // A struct element lies inline after the count: 8 for the integer, then 9 as a float, with no
    // header of its own.
    AppendInt32(out, 1);                                     // points
    AppendInt32(out, 8);
    AppendValue(out, 9.f);
    AppendInt32(out, 77);                                    // kept: private with SerializeField
    return out;
}
}
