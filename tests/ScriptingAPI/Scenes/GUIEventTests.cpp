/*
 * Builds script events, writes values straight into the native record behind m_Ptr, and checks
 * what the script-side members make of them. NewEvent creates the event and its record; KeyEvent
 * and MouseEvent build on it and fill in the one field that matters for their kind. No GUI manager
 * or dispatch takes part. Equality and hash codes are checked together, because events that
 * compare equal must also hash equally to work as keys.
 */
#include <gtest/gtest.h>

#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Objects/Input/NativeEvent.h"
#include "ScriptingAPI/IMGUI/Event.h"
#include "ScriptSceneHarness.h"

// Scripts' events over their own native records: key code and command name, comparing events and
// using them as hash keys, and their log texts.
namespace
{
using QuorlEngine::Event;
using QuorlEngine::EventType;

Event* NewEvent(int32_t type, int32_t modifiers = 0)
{
    auto* event = static_cast<Event*>(Vaxo::NewObject(VClassOf<Event>::Get()));
    // The constructor is not run, so Init has to supply the record before m_Ptr is read on the
    // next line.
    event->Init(0);
    NativeEvent& record = *static_cast<NativeEvent*>(event->m_Ptr);
    record.type = type;
    record.modifiers = modifiers;
    return event;
}

// Refers to the event's own record, not a copy, so a write through it is visible to the event's
// next getter call.
NativeEvent& RecordOf(Event* event) { return *static_cast<NativeEvent*>(event->m_Ptr); }

Event* KeyEvent(uint16_t keyCode, int32_t modifiers = 0)
{
    Event* event = NewEvent(kNativeEventKeyDown, modifiers);
    RecordOf(event).keyCode = keyCode;
    return event;
}

Event* MouseEvent(float x, float y, int32_t modifiers = 0)
{
    Event* event = NewEvent(kNativeEventMouseDown, modifiers);
    RecordOf(event).mousePosition = Vector2f(x, y);
    return event;
}

TEST(GUIEventTest, KeyCodeAndCommandNameReadTheRecord)
{
    Event* key = KeyEvent(97);
    EXPECT_EQ(key->get_keyCode(), QuorlEngine::KeyCode::A);
    EXPECT_TRUE(key->get_isKey());
    EXPECT_FALSE(key->get_isMouse());

    Event* command = NewEvent(kNativeEventExecuteCommand);
    EXPECT_EQ(Vaxo::StringToUtf8(command->get_commandName()), "");
    RecordOf(command).commandName = "Copy";
    EXPECT_EQ(Vaxo::StringToUtf8(command->get_commandName()), "Copy");

    // A script's call on no event reaches the body with a null self (no member call of C++ can).
    Vaxo::InternalCall<QuorlEngine::KeyCode (*)(Event*)> keyCodeOfNoEvent("QuorlEngine.Event::get_keyCode()");
    // rfind with start position 0 returns 0 only if the text begins with the class name, so
    // whatever follows it is not checked.
    EXPECT_EQ(scenetests::RaisedBy([&] { keyCodeOfNoEvent.Get()(nullptr); }).rfind("System.NullReferenceException", 0), 0u);
}

TEST(GUIEventTest, EqualityIgnoresCapsLockAndComparesKeyCodesOrPositions)
{
    struct Case
    {
        const char* what;
        Event* a;
        Event* b;
        bool equal;
    };
    // Modifier 32 is caps lock and is ignored, while 1 is shift and counts. Events that are
    // neither key nor mouse have nothing to be compared by, so two separate repaints are unequal
    // even with identical records.
    const Case cases[] = {
        { "same key, caps lock differs", KeyEvent(97, 0), KeyEvent(97, 32), true },
        { "same key, shift differs", KeyEvent(97, 0), KeyEvent(97, 1), false },
        { "other key", KeyEvent(97), KeyEvent(98), false },
        { "same position", MouseEvent(3, 4), MouseEvent(3, 4), true },
        { "other position", MouseEvent(3, 4), MouseEvent(3, 5), false },
        { "other type", MouseEvent(3, 4), NewEvent(kNativeEventMouseUp), false },
        { "neither key nor mouse", NewEvent(kNativeEventRepaint), NewEvent(kNativeEventRepaint), false },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.a->Equals(c.b), c.equal) << c.what;
        // Required in this direction only: unequal events are allowed to share a hash code.
        if (c.equal)
        {
            EXPECT_EQ(c.a->GetHashCode(), c.b->GetHashCode()) << c.what;
        }
    }
    // An event equals itself even when its type has no comparable data. Null and an object of
    // another class give false instead of raising.
    Event* repaint = NewEvent(kNativeEventRepaint);
    EXPECT_TRUE(repaint->Equals(repaint));
    EXPECT_FALSE(repaint->Equals(nullptr));
    EXPECT_FALSE(repaint->Equals(Vaxo::NewStringUtf8("Repaint")));
}

TEST(GUIEventTest, HashFollowsKeyCodeOrPositionAndModifiers)
{
    // With no key or position the hash starts from 37, and the modifiers are or-ed in: 37 | 2 is
    // 39.
    EXPECT_EQ(NewEvent(kNativeEventRepaint, 2)->GetHashCode(), 37 | 2);
    // The key code has to be taken as unsigned: 65535 * 37 is 2424795, which is odd, so or-ing in
    // 1 changes nothing. Read as a signed 16-bit value it would be -1 and give -37.
    EXPECT_EQ(KeyEvent(0xFFFF, 1)->GetHashCode(), int32_t(0xFFFFu * 37u) | 1);
    // Swapped coordinates must not collide here, which rules out a symmetric mix such as a plain
    // sum of x and y.
    EXPECT_NE(MouseEvent(1, 2)->GetHashCode(), MouseEvent(2, 1)->GetHashCode());
}

TEST(GUIEventTest, ToStringNamesTypeAndItsData)
{
    Event* key = KeyEvent(97, 1);
    // A key event with a character prints in a tighter layout, and the character appears as its
    // number, 97. Without one, the spaced layout checked in the last test is used.
    RecordOf(key).character = 'a';
    EXPECT_EQ(Vaxo::StringToUtf8(key->ToString()), "Event:KeyDown   Character:97   Modifiers:1   KeyCode:A");
    EXPECT_EQ(Vaxo::StringToUtf8(MouseEvent(3, 4.5f)->ToString()), "Event: MouseDown   Position: (3.0, 4.5) Modifiers: 0");
    Event* command = NewEvent(kNativeEventValidateCommand);
    RecordOf(command).commandName = "Paste";
    EXPECT_EQ(Vaxo::StringToUtf8(command->ToString()), "Event: ValidateCommand  \"Paste\"");
    EXPECT_EQ(Vaxo::StringToUtf8(NewEvent(kNativeEventLayout)->ToString()), "Layout");
}

// Key codes carry the input manager's numbers; every numbered range is named member by member, and
// a code without a key prints as its number.
TEST(GUIEventTest, KeyCodesAreNamedByTheirMembers)
{
    using QuorlEngine::KeyCode;
    // The cases sit mostly at the edges of ranges. Each joystick has 20 buttons starting at 350,
    // so button 19 of joystick 11 is 350 + 10 * 20 + 19 = 569, and 570 is the first number past
    // the names.
    const struct
    {
        int32_t code;
        const char* name;
    } cases[] = { { 0, "None" }, { 27, "Escape" }, { 49, "Alpha1" }, { 122, "Z" }, { 255, "World95" }, { 265, "Keypad9" },
                  { 273, "UpArrow" }, { 296, "F15" }, { 313, "AltGr" }, { 329, "Mouse6" }, { 349, "JoystickButton19" },
                  { 350, "Joystick1Button0" }, { 569, "Joystick11Button19" }, { 37, "37" }, { 570, "570" } };
    for (const auto& entry : cases)
        EXPECT_EQ(QuorlEngine::KeyCodeName(static_cast<KeyCode>(entry.code)), entry.name) << entry.code;
    Event* key = KeyEvent(static_cast<uint16_t>(KeyCode::Escape));
    EXPECT_EQ(Vaxo::StringToUtf8(key->ToString()), "Event: KeyDown   Modifiers: 0   KeyCode: Escape");
}
}
