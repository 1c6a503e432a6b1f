/*
 * Declares C++ classes, structs, enums, interfaces and delegates to the runtime through its
 * builders and checks what the runtime then knows and does with them: field layout, construction,
 * virtual calls, exceptions, internal calls, generics and stack traces. An image is declared first
 * and then closed by FinishImage, which checks it and reports faults to the log; only after that
 * do the tests look up or create its types. The shared image is declared once by the fixture, the
 * others by the tests or helpers that use them, under names of their own.
 */
#include <pthread.h>

#include <latch>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoCoroutine.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoGCHandle.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoRef.h"
#include "Platform/Vaxo/VaxoShadowStack.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoVirtual.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "VaxoTestRuntime.h"

namespace
{
constexpr const char* kFormImage = "Form.dll";

enum class FormMood : int32_t
{
    Calm,
    Angry,
};

struct FormPoint
{
    float x, y, z;
};

struct FormItem : VObject
{
    int32_t id;
};

// Has a field of each storage kind the layout test checks. Some fields have C++ initialisers and
// some do not, and Init reads one of them, so the order of allocation, initialisers and
// constructor body shows in the values.
struct FormEverything : VObject
{
    int32_t lives = 3;
    bool alive = true;
    double weight;
    VString* title;
    VObject* anything;
    Vaxo::Ref<FormItem> item;
    FormPoint where;
    FormMood mood = FormMood::Angry;
    VArrayOf<int32_t>* scores;
    int64_t constructedTwice;

    void Init() { constructedTwice = lives * 2; }
    // A null item raises a managed exception here, since the arrow goes through Ref.
    int32_t ItemId() { return item->id; }
    int32_t Fail() { throw std::runtime_error("native failure"); }
    int32_t Starve() { throw std::bad_alloc(); }
    // Calling this only creates the iterator. The throw runs in the second MoveNext, after the
    // call has returned, so it leaves through a different entry from the one Fail uses.
    VIterator FailLater()
    {
        co_yield nullptr;
        throw std::runtime_error("failed in step two");
    }
};

// Shape declares its virtual after Square, which overrides it, was declared.
struct IFormShape
{
    // Corners comes first here but Sides is declared first for FormSquare, so the two cannot be
    // matched by position alone.
    int32_t Corners();
    int32_t Sides();
};

struct FormShape : VObject
{
    // The base answers 0 and -1, so a call that misses the methods of FormSquare shows in the
    // result.
    int32_t Sides() { return 0; }
    int32_t Corners() { return -1; }
};

struct FormSquare : FormShape
{
    int32_t Sides() { return 4; }
    int32_t Corners() { return 4; }
    int32_t Area() { return 16; }
};

// A struct with methods of its own, one of them implementing an interface.
struct IFormTally
{
    void Bump();
};

// Has no object header, unlike the classes: inside a method, this points to the bare value, so a
// call on a box has to reach the value inside it first.
struct FormTally
{
    int32_t count;

    void Bump() { ++count; }
    int32_t Twice() { return count * 2; }
};

void RegisterFormImage()
{
    // The engine image registers these; this program has none.
    Vaxo::Class<VSerializeFieldAttribute, VAttribute>(kFormImage, "QuorlEngine", "SerializeField");
    Vaxo::Class<VFormerlySerializedAsAttribute, VAttribute>(kFormImage, "QuorlEngine.Serialization", "FormerlySerializedAsAttribute")
        .Field<&VFormerlySerializedAsAttribute::oldName>("m_oldName", kVFieldAttrPrivate);
    Vaxo::Enum<FormMood>(kFormImage, "Form", "Mood").Value("Calm", FormMood::Calm).Value("Angry", FormMood::Angry);
    Vaxo::ValueType<FormPoint>(kFormImage, "Form", "Point").HoldsNoReferences().Field<&FormPoint::x>("x").Field<&FormPoint::y>("y").Field<&FormPoint::z>("z");
    Vaxo::Class<FormItem>(kFormImage, "Form", "Item").Field<&FormItem::id>("id");
    Vaxo::Class<FormEverything>(kFormImage, "Form", "Everything")
        .Field<&FormEverything::lives>("lives")
        .Field<&FormEverything::alive>("alive", kVFieldAttrPrivate).SerializeField()
        .Field<&FormEverything::weight>("weight").FormerlySerializedAs("m_Weight")
        .Field<&FormEverything::title>("title")
        .Field<&FormEverything::anything>("anything")
        .Field<&FormEverything::item>("item")
        .Field<&FormEverything::where>("where")
        .Field<&FormEverything::mood>("mood")
        .Field<&FormEverything::scores>("scores")
        .Field<&FormEverything::constructedTwice>("constructedTwice").NonSerialized()
        .Constructor<&FormEverything::Init>()
        .Method<&FormEverything::ItemId>("ItemId")
        .Method<&FormEverything::Fail>("Fail")
        .Method<&FormEverything::Starve>("Starve")
        .Method<&FormEverything::FailLater>("FailLater");
    Vaxo::Interface<IFormShape>(kFormImage, "Form", "IShape").Abstract<&IFormShape::Corners>("Corners").Abstract<&IFormShape::Sides>("Sides");
    // The builder is kept so that Sides can be made virtual after FormSquare has overridden it. An
    // override therefore cannot be tied to its base when it is declared; that has to wait for
    // FinishImage.
    Vaxo::ClassBuilder<FormShape> shape = Vaxo::Class<FormShape>(kFormImage, "Form", "Shape");
    Vaxo::Class<FormSquare, FormShape>(kFormImage, "Form", "Square")
        .Implements<IFormShape>()
        .Override<&FormSquare::Sides>("Sides")
        .Method<&FormSquare::Corners>("Corners")
        .Method<&FormSquare::Area>("Area");
    shape.Virtual<&FormShape::Sides>("Sides");
    Vaxo::Interface<IFormTally>(kFormImage, "Form", "ITally").Abstract<&IFormTally::Bump>("Bump");
    Vaxo::ValueType<FormTally>(kFormImage, "Form", "Tally")
        .HoldsNoReferences()
        .Implements<IFormTally>()
        .Field<&FormTally::count>("count")
        .Method<&FormTally::Bump>("Bump")
        .Method<&FormTally::Twice>("Twice");
}

class FormTest : public VaxoTest
{
protected:
    void SetUp() override
    {
        VaxoTest::SetUp();
        // A function-local static runs this once for the whole program, on the first test of the
        // fixture and after the base SetUp. If the image fails its check, the false is kept and
        // each later test stops here too.
        static const bool finished = [] {
            RegisterFormImage();
            return Vaxo::FinishImage(kFormImage);
        }();
        ASSERT_TRUE(finished);
    }
};

std::vector<std::string>& LoggedLines()
{
    static std::vector<std::string> lines;
    return lines;
}

// Registered and unregistered by address, so it cannot carry state and writes to the static list.
// It keeps each message whatever its type.
void RecordLine(const char* message, const char*, LogType, bool) { LoggedLines().push_back(message); }

// The error lines logged while the scope lives.
struct ScopedLogLines
{
    // Clearing first means the scope sees only lines logged after it opened. Scopes share one
    // list, so a nested one would wipe what the outer had gathered.
    ScopedLogLines()
    {
        LoggedLines().clear();
        GlobalCallbacks::Get().logMessage.Register(&RecordLine);
    }
    ~ScopedLogLines() { GlobalCallbacks::Get().logMessage.Unregister(&RecordLine); }
    bool Contains(const std::string& text) const
    {
        for (const std::string& line : LoggedLines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
};
}

TEST_F(FormTest, FieldsReportTheirKindOffsetAndStorageSize)
{
    // The offsets come from the compiler and are compared with the runtime's, so the table holds
    // when fields move. References, Ref included, take one 8-byte pointer; the point is stored
    // inline with its 12 bytes, and the enum reports as a value type of 4.
    struct Row
    {
        const char* field;
        VTypeKind kind;
        size_t offset;
        int32_t size;
    };
    // FormEverything adds fields to VObject's, so it is not standard-layout; g++ still gives their offsets.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    const Row rows[] = {
        { "lives", kVTypeI4, offsetof(FormEverything, lives), 4 },
        { "alive", kVTypeBoolean, offsetof(FormEverything, alive), 1 },
        { "weight", kVTypeR8, offsetof(FormEverything, weight), 8 },
        { "title", kVTypeString, offsetof(FormEverything, title), 8 },
        { "anything", kVTypeObject, offsetof(FormEverything, anything), 8 },
        { "item", kVTypeClass, offsetof(FormEverything, item), 8 },
        { "where", kVTypeValueType, offsetof(FormEverything, where), 12 },
        { "mood", kVTypeValueType, offsetof(FormEverything, mood), 4 },
        { "scores", kVTypeSZArray, offsetof(FormEverything, scores), 8 },
    };
#pragma GCC diagnostic pop
    VClass* everything = VClassOf<FormEverything>::Get();
    for (const Row& row : rows)
    {
        const VField* field = Vaxo::FindField(everything, row.field);
        ASSERT_NE(field, nullptr) << row.field;
        EXPECT_EQ(field->GetType()->kind, row.kind) << row.field;
        EXPECT_EQ(field->offset, static_cast<int32_t>(row.offset)) << row.field;
        EXPECT_EQ(Vaxo::GetValueStorageSize(field->GetType()->klass), row.size) << row.field;
    }
    VClass* mood = VClassOf<FormMood>::Get();
    ASSERT_EQ(mood->enumMembers.size(), 2u);
    EXPECT_STREQ(mood->enumMembers[1].name, "Angry");
    EXPECT_EQ(mood->elementClass, VClassOf<int32_t>::Get());

    EXPECT_TRUE(Vaxo::HasAttribute(Vaxo::FindField(everything, "alive")->attributes, VClassOf<VSerializeFieldAttribute>::Get()));
    EXPECT_STREQ(Vaxo::FindField(everything, "weight")->formerlySerializedAs, "m_Weight");
    EXPECT_NE(Vaxo::FindField(everything, "constructedTwice")->flags & kVFieldAttrNotSerialized, 0u);
}

TEST_F(FormTest, ConstructionRunsInitialisersThenTheBody)
{
    auto* everything = static_cast<FormEverything*>(Vaxo::NewObject(VClassOf<FormEverything>::Get()));
    // Allocation alone gives zeroed fields; the initial 3 appears only once the constructor has
    // run.
    EXPECT_EQ(everything->lives, 0);
    Vaxo::RunDefaultConstructor(everything);
    // The initialisers run over an object that already has its header, and must leave its class in
    // place.
    EXPECT_EQ(everything->klass, VClassOf<FormEverything>::Get());
    EXPECT_EQ(everything->lives, 3);
    EXPECT_TRUE(everything->alive);
    EXPECT_EQ(everything->mood, FormMood::Angry);
    EXPECT_EQ(everything->weight, 0.0);
    // Init doubles lives, so 6 proves that the initialiser had stored 3 before the body ran; the
    // other order would give 0.
    EXPECT_EQ(everything->constructedTwice, 6);
}

TEST_F(FormTest, OverridesAreReachedFromBaseCodeWhateverTheDeclarationOrder)
{
    VObject* square = Vaxo::NewObject(VClassOf<FormSquare>::Get());
    // The pointer's static type is the base, so 4 can only come from dispatch on the object's
    // class.
    auto* asShape = static_cast<FormShape*>(square);
    EXPECT_EQ(Vaxo::Virtual<&FormShape::Sides>::Call(asShape), 4);
    EXPECT_EQ(Vaxo::CallVirtual<int32_t>(square, Vaxo::FindMethod(VClassOf<FormShape>::Get(), "Sides", 0)), 4);
    EXPECT_EQ(Vaxo::Virtual<&FormShape::Sides>::Call(static_cast<FormShape*>(Vaxo::NewObject(VClassOf<FormShape>::Get()))), 0);
    // Interface methods are called by their position in the interface, whatever the class's order.
    EXPECT_EQ(Vaxo::Virtual<&IFormShape::Corners>::Call(square), 4);
    EXPECT_EQ(Vaxo::Virtual<&IFormShape::Sides>::Call(square), 4);
    // A null receiver has no class to dispatch on and has to raise instead of being read.
    EXPECT_EQ(Raised([] { Vaxo::Virtual<&FormShape::Sides>::Call(static_cast<FormShape*>(nullptr)); }),
              "System.NullReferenceException: Object reference not set to an instance of an object.");
    EXPECT_EQ(Raised([&] { Vaxo::CallVirtual<int32_t>(square, Vaxo::FindMethod(VClassOf<FormSquare>::Get(), "Area", 0)); }),
              "System.ArgumentException: Form.Square::Area is not a virtual method.");
}

TEST_F(FormTest, AStructsOwnMethodsRunOnTheValueItsBoxHolds)
{
    FormTally tally { 3 };
    VObject* boxed = Vaxo::Box(VClassOf<FormTally>::Get(), &tally);
    const VMethod* twice = Vaxo::FindMethod(VClassOf<FormTally>::Get(), "Twice", 0);
    VObject* result = Vaxo::Invoke(twice, boxed, nullptr, nullptr);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*static_cast<int32_t*>(Vaxo::Unbox(result)), 6);
    // The interface call changes the boxed value, not a copy of it.
    Vaxo::Virtual<&IFormTally::Bump>::Call(boxed);
    // GetVirtualMethod turns the interface's method into the struct's own. Invoke is still given
    // the box, not a pointer to the value inside. With the call above this is the second bump,
    // taking the boxed 3 to 5 while tally stays at 3.
    const VMethod* bump = Vaxo::GetVirtualMethod(boxed, Vaxo::FindMethod(VClassOf<IFormTally>::Get(), "Bump", 0));
    ASSERT_NE(bump, nullptr);
    Vaxo::Invoke(bump, boxed, nullptr, nullptr);
    EXPECT_EQ(static_cast<FormTally*>(Vaxo::Unbox(boxed))->count, 5);
    EXPECT_EQ(tally.count, 3);
}

TEST_F(FormTest, BrokenDeclarationsFailTheSelfCheckNamingClassAndMember)
{
    // The object header takes 16 bytes, so hidden fills bytes 16 to 19 and shown starts at 20.
    // Leaving hidden undeclared makes the gap the check has to report.
    struct Gap : VObject
    {
        int32_t hidden;
        int32_t shown;
    };
    // Never passed to a builder, which is the fault Orphan has through its base.
    struct Unregistered : VObject
    {
    };
    struct Orphan : Unregistered
    {
    };
    struct Lonely : VObject
    {
        int32_t Sides() { return 1; }
    };
    struct Twice : VObject
    {
        int32_t a;
        int32_t b;
    };
    struct Half : VObject
    {
        int32_t Sides() { return 2; }
    };
    // Neither overload is declared, and the check still names the message, so it finds such names
    // in the C++ type itself.
    struct Ambiguous : VObject
    {
        void OnTriggerEnter() {}
        void OnTriggerEnter(VObject*) {}
    };
    // Each fault has an image of its own, so that one failing check is not mixed with another. The
    // declarations are lambdas without captures, which convert to plain function pointers.
    struct Case
    {
        const char* image;
        void (*declare)(const char* image);
        const char* fault;
    };
    const Case cases[] = {
        { "BrokenGap.dll", [](const char* image) { Vaxo::Class<Gap>(image, "Broken", "Gap").Field<&Gap::shown>("shown"); },
          "Broken.Gap: bytes 16-19 are covered by no declared field before field 'shown'" },
        { "BrokenBase.dll", [](const char* image) { Vaxo::Class<Orphan, Unregistered>(image, "Broken", "Orphan"); }, "Broken.Orphan: its base class is not registered" },
        { "BrokenOverride.dll", [](const char* image) { Vaxo::Class<Lonely>(image, "Broken", "Lonely").Override<&Lonely::Sides>("Sides"); },
          "Broken.Lonely: Broken.Lonely::Sides overrides no base virtual of its signature" },
        { "BrokenInterface.dll", [](const char* image) { Vaxo::Class<Half>(image, "Broken", "Half").Implements<IFormShape>().Virtual<&Half::Sides>("Sides"); },
          "Broken.Half: Broken.Half::Corners is missing: Form.IShape::Corners has no implementation" },
        { "BrokenNames.dll", [](const char* image) { Vaxo::Class<Twice>(image, "Broken", "Twice").Field<&Twice::a>("a").Field<&Twice::b>("a"); },
          "Broken.Twice: field 'a' declared twice" },
        { "BrokenMessage.dll", [](const char* image) { Vaxo::Class<Ambiguous>(image, "Broken", "Ambiguous"); },
          "Broken.Ambiguous: message 'OnTriggerEnter' is overloaded and none of its overloads is declared" },
    };
    for (const Case& broken : cases)
    {
        // Opened before the declaration so that lines logged there or in FinishImage are both
        // caught, and anew for each case.
        ScopedLogLines log;
        broken.declare(broken.image);
        EXPECT_FALSE(Vaxo::FinishImage(broken.image)) << broken.image;
        EXPECT_TRUE(log.Contains(std::string("Vaxo: ") + broken.fault)) << broken.fault;
    }
}

TEST_F(FormTest, NativeExceptionsBecomeManagedAtEveryEntry)
{
    // No constructor is run, so item is still null, which is what makes ItemId raise below.
    auto* everything = static_cast<FormEverything*>(Vaxo::NewObject(VClassOf<FormEverything>::Get()));
    VClass* klass = VClassOf<FormEverything>::Get();
    VObject* exception = nullptr;
    // With a place to put it, the exception comes back through the pointer instead of being
    // thrown. A native exception keeps its message under System.Exception, while bad_alloc becomes
    // OutOfMemoryException.
    Vaxo::Invoke(Vaxo::FindMethod(klass, "Fail", 0), everything, nullptr, &exception);
    EXPECT_EQ(RaisedBy(exception), "System.Exception: native failure");
    Vaxo::Invoke(Vaxo::FindMethod(klass, "Starve", 0), everything, nullptr, &exception);
    EXPECT_EQ(RaisedBy(exception), "System.OutOfMemoryException: Out of memory.");
    Vaxo::Invoke(Vaxo::FindMethod(klass, "ItemId", 0), everything, nullptr, &exception);
    EXPECT_EQ(RaisedBy(exception), "System.NullReferenceException: Object reference not set to an instance of an object.");

    VObject* iterator = Vaxo::Invoke(Vaxo::FindMethod(klass, "FailLater", 0), everything, nullptr, &exception);
    ASSERT_NE(iterator, nullptr);
    auto* enumerator = static_cast<VCoroutineEnumerator*>(iterator);
    EXPECT_TRUE(Vaxo::CoroutineMoveNext(enumerator));
    try
    {
        Vaxo::CoroutineMoveNext(enumerator);
        ADD_FAILURE() << "the second step should raise";
    }
    catch (const VaxoExceptionWrapper& wrapper)
    {
        // The step ran in the coroutine method's frame.
        auto* raised = static_cast<VException*>(wrapper.GetException());
        EXPECT_EQ(RaisedBy(raised), "System.Exception: failed in step two");
        // Taken from the method record, so the expected text follows the declaration when lines
        // move.
        const int32_t declaredAt = Vaxo::FindMethod(klass, "FailLater", 0)->sourceLine;
        EXPECT_EQ(Vaxo::StringToUtf8(raised->stackTrace),
                  "  at Form.Everything:FailLater()  in tests/Platform/Vaxo/VaxoDeclarationFormTests.cpp:" + std::to_string(declaredAt) + "\n");
    }
    EXPECT_FALSE(Vaxo::CoroutineMoveNext(enumerator));
}

TEST_F(FormTest, ARefIsOnePointerThatRaisesOnNull)
{
    Vaxo::Ref<FormItem> none;
    EXPECT_FALSE(none);
    EXPECT_TRUE(none == nullptr);
    EXPECT_EQ(Raised([&] { (void)none->id; }), "System.NullReferenceException: Object reference not set to an instance of an object.");
    Vaxo::Ref<FormItem> item = static_cast<FormItem*>(Vaxo::NewObject(VClassOf<FormItem>::Get()));
    // A Ref converts to a Ref of a base class and still holds the same address.
    Vaxo::Ref<VObject> asObject = item;
    EXPECT_TRUE(item);
    EXPECT_TRUE(asObject.Get() == item.Get());
}

namespace
{
int32_t AddInts(int32_t a, int32_t b) { return a + b; }
}

TEST_F(FormTest, AnInternalCallWhoseBodyDisagreesWithItsWrapperFailsByName)
{
    // Registered under the bare name, with no parameter list, so both wrappers below find it. The
    // types are then compared, and the float wrapper is refused rather than having its arguments
    // read as integers.
    Vaxo::RegisterInternalCall("Form.Math::Add", &AddInts);
    static Vaxo::InternalCall<float (*)(float, float)> wrong("Form.Math::Add(System.Single,System.Single)");
    EXPECT_EQ(Raised([] { wrong.Get(); }),
              "System.MissingMethodException: The native body of Form.Math::Add(System.Single,System.Single) does not take and return what its wrapper passes.");
    {
        ScopedLogLines log;
        // The check goes over the wrappers rather than waiting for a call, and logs the one that
        // disagrees by its full name.
        EXPECT_FALSE(Vaxo::CheckInternalCalls());
        EXPECT_TRUE(log.Contains("Vaxo: internal call Form.Math::Add(System.Single,System.Single)"));
    }
    static Vaxo::InternalCall<int32_t (*)(int32_t, int32_t)> right("Form.Math::Add(System.Int32,System.Int32)");
    EXPECT_EQ(right.Get()(2, 3), 5);
    // Mended, the program passes its self-check again.
    Vaxo::RegisterInternalCall("Form.Math::Add", static_cast<float (*)(float, float)>([](float a, float b) { return a + b; }));
    // The bare name now leads to the float body, so the integer wrapper needs an entry under its
    // full signature or it would be the one that disagrees.
    Vaxo::RegisterInternalCall("Form.Math::Add(System.Int32,System.Int32)", &AddInts);
    EXPECT_TRUE(Vaxo::CheckInternalCalls());
}

namespace
{
// The engine's side and the script side of one call name different types that are passed alike.
struct FormBodyVector
{
    float x, y, z;
};
// A different type from FormBodyVector with the same three floats; the mode likewise is an int32_t
// on this side and an enum in the body.
struct FormScriptVector
{
    float x, y, z;
};
enum class FormBodyMode : int32_t
{
    kAdd = 1,
    kScale = 2,
};
VObject* s_FormBodySelf = nullptr;

// The out value and the return value hold the same numbers in opposite order, so a thunk that
// mixed up the two places would be noticed. A mode other than kScale adds the factor.
FormBodyVector MoveFormVector(VObject* self, const FormBodyVector& by, FormBodyMode mode, float factor, FormBodyVector* written)
{
    s_FormBodySelf = self;
    const FormBodyVector moved = mode == FormBodyMode::kScale ? FormBodyVector {by.x * factor, by.y * factor, by.z * factor}
                                                              : FormBodyVector {by.x + factor, by.y + factor, by.z + factor};
    *written = moved;
    return {moved.z, moved.y, moved.x};
}
}

// Through the thunk shared by every body of its type, or through one made for the body alone.
TEST_F(FormTest, AWrapperNamingOtherTypesPassedAlikeReachesItsBodyWithEveryValueIntact)
{
    using MoveCall = Vaxo::InternalCall<FormScriptVector (*)(FormItem*, const FormScriptVector*, int32_t, float, FormScriptVector&)>;
    static MoveCall shared("Form.Mover::Move(Form.Item,Form.Vector&,System.Int32,System.Single,Form.Vector&)");
    static MoveCall known("Form.Mover::MoveKnown(Form.Item,Form.Vector&,System.Int32,System.Single,Form.Vector&)");
    // Passed as an argument, the body is known at compile time only by its type, so its thunk
    // serves each function of that type. Passed as a template argument it gets a thunk of its own.
    // Function and fingerprint agree while the entry differs.
    const Vaxo::InternalCallBody sharedBody = Vaxo::BodyOf(&MoveFormVector);
    const Vaxo::InternalCallBody knownBody = Vaxo::BodyOf<&MoveFormVector>();
    EXPECT_EQ(knownBody.function, sharedBody.function);
    EXPECT_EQ(knownBody.fingerprint, sharedBody.fingerprint);
    EXPECT_NE(knownBody.enter, sharedBody.enter);
    Vaxo::RegisterInternalCall("Form.Mover::Move", sharedBody);
    Vaxo::RegisterInternalCall("Form.Mover::MoveKnown", knownBody);
    for (MoveCall* move : {&shared, &known})
    {
        SCOPED_TRACE(move == &shared ? "shared thunk" : "the body's own thunk");
        FormItem* item = static_cast<FormItem*>(Vaxo::NewObject(VClassOf<FormItem>::Get()));
        const FormScriptVector by {1.0f, 2.0f, 3.0f};
        FormScriptVector written {};
        // Mode 2 scales (1, 2, 3) by 10, so written is (10, 20, 30) and the returned x is 30. The
        // later call with mode 1 adds 0.5, giving 3.5 for z, which comes back as x, and passes a
        // null object through.
        const FormScriptVector returned = move->Get()(item, &by, 2, 10.0f, written);
        EXPECT_EQ(s_FormBodySelf, static_cast<VObject*>(item));
        EXPECT_EQ(written.x, 10.0f);
        EXPECT_EQ(written.y, 20.0f);
        EXPECT_EQ(written.z, 30.0f);
        EXPECT_EQ(returned.x, 30.0f);
        EXPECT_EQ(returned.z, 10.0f);
        EXPECT_EQ(move->Get()(nullptr, &by, 1, 0.5f, written).x, 3.5f);
        EXPECT_EQ(s_FormBodySelf, nullptr);
    }
}

namespace
{
// The items field is a plain VArray, as the element type is known only for an instance with a type
// argument.
struct FormCyclicList : VObject
{
    VArray* items;
    int32_t head;
};
}

TEST_F(FormTest, GenericInstancesHaveTheirOwnFieldRecords)
{
    // GenericField ties items to type parameter 0, and true makes it an array of that parameter:
    // with Point as argument the field's type is Form.Point[].
    static const bool declared = [] {
        Vaxo::Class<FormCyclicList>("FormGeneric.dll", "Form", "CyclicList`1")
            .GenericParameters(1)
            .GenericField<&FormCyclicList::items>("items", 0, true)
            .Field<&FormCyclicList::head>("head");
        return Vaxo::FinishImage("FormGeneric.dll");
    }();
    ASSERT_TRUE(declared);
    VClass* list = Vaxo::FindClassInCoreLibrary("System.Collections.Generic", "List`1");
    VClass* cyclic = VClassOf<FormCyclicList>::Get();
    const struct
    {
        VClass* definition;
        VClass* argument;
        const char* field;
        const char* typeName;
        int32_t elementSize;
    } rows[] = {
        { list, VClassOf<int32_t>::Get(), "_items", "System.Int32[]", 4 },
        { list, VClassOf<VString>::Get(), "_items", "System.String[]", 8 },
        { cyclic, VClassOf<FormPoint>::Get(), "items", "Form.Point[]", 12 },
    };
    // An instance has a field record of its own with the real type, while the offset stays that of
    // the definition, since the field is one array pointer whatever its elements are.
    for (const auto& row : rows)
    {
        VClass* instance = Vaxo::MakeGenericInstance(row.definition, { row.argument });
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance->byValType.kind, kVTypeGenericInst);
        const VField* field = Vaxo::FindField(instance, row.field);
        ASSERT_NE(field, nullptr);
        // The name is a block the caller has to give back with FreeMemoryBlock, so it is compared
        // before that.
        char* name = Vaxo::GetTypeName(field->GetType());
        EXPECT_STREQ(name, row.typeName);
        Vaxo::FreeMemoryBlock(name);
        EXPECT_EQ(field->GetType()->klass->arrayElementSize, row.elementSize);
        EXPECT_EQ(field->offset, Vaxo::FindField(row.definition, row.field)->offset);
    }
    EXPECT_EQ(Vaxo::FindField(Vaxo::MakeGenericInstance(cyclic, { VClassOf<FormPoint>::Get() }), "head")->GetType()->kind, kVTypeI4);
}

namespace
{
struct FormScoreHandler : VDelegate
{
    using Signature = int32_t(int32_t);
};

struct FormScorer : VObject
{
    int32_t bonus;
    int32_t AddBonus(int32_t points) { return points + bonus; }
    // Takes one argument and returns int32_t like the handler, but the argument is a float, which
    // is enough to be refused.
    int32_t Describe(float) { return 0; }
};

void DeclareDelegateTypes()
{
    // Two tests need these types and may run in either order or alone; the static declares them
    // once for the program.
    static const bool declared = [] {
        Vaxo::Delegate<FormScoreHandler>("FormDelegates.dll", "Form", "ScoreHandler");
        Vaxo::Class<FormScorer>("FormDelegates.dll", "Form", "Scorer")
            .Field<&FormScorer::bonus>("bonus")
            .Method<&FormScorer::AddBonus>("AddBonus")
            .Method<&FormScorer::Describe>("Describe");
        return Vaxo::FinishImage("FormDelegates.dll");
    }();
    ASSERT_TRUE(declared);
}
}

TEST_F(FormTest, DelegatesBindDeclaredMethodsAndRefuseMisfits)
{
    DeclareDelegateTypes();
    VClass* handlerClass = VClassOf<FormScoreHandler>::Get();
    auto* scorer = static_cast<FormScorer*>(Vaxo::NewObject(VClassOf<FormScorer>::Get()));
    scorer->bonus = 7;
    VDelegate* bound = Vaxo::Bind<&FormScorer::AddBonus>(handlerClass, scorer);
    EXPECT_EQ(Vaxo::InvokeDelegate<int32_t>(bound, 3), 10);
    EXPECT_EQ(Raised([&] { Vaxo::Bind<&FormScorer::Describe>(handlerClass, scorer); }),
              "System.ArgumentException: Cannot bind to the target method because its signature differs from that of the delegate type ScoreHandler.");
    EXPECT_EQ(Raised([&] { Vaxo::Bind<&FormScorer::AddBonus>(handlerClass, nullptr); }),
              "System.ArgumentException: Delegate to an instance method cannot have null 'this'.");
}

TEST_F(FormTest, AClosureKeepsItsCapturesThroughACollection)
{
    DeclareDelegateTypes();
    auto* scorer = static_cast<FormScorer*>(Vaxo::NewObject(VClassOf<FormScorer>::Get()));
    scorer->bonus = 100;
    const int32_t factor = 2;
    GCHandleId handle = Vaxo::NewGCHandle(Vaxo::Closure<FormScoreHandler>([scorer, factor](int32_t points) { return scorer->AddBonus(points) * factor; }), kGCHandleNormal);
    // Clears the test's own pointer, so the closure's capture is what has to keep the scorer
    // reachable through the collections. The result, (1 + 100) * 2 = 202, needs both captures
    // intact.
    scorer = nullptr;
    Vaxo::CollectGarbage();
    Vaxo::CollectGarbage();
    auto* closure = static_cast<VDelegate*>(Vaxo::GetGCHandleTarget(handle));
    EXPECT_EQ(Vaxo::InvokeDelegate<int32_t>(closure, 1), 202);
    VDelegate* failing = Vaxo::Closure<FormScoreHandler>([](int32_t) -> int32_t { throw std::runtime_error("closure failed"); });
    EXPECT_EQ(Raised([&] { Vaxo::InvokeDelegate<int32_t>(failing, 1); }), "System.Exception: closure failed");
    Vaxo::FreeGCHandle(handle);
}

namespace
{
// How the innermost body fails: a raise written in it, a native exception, a raise inside an
// engine call.
enum class FormFailure : int32_t
{
    Raise,
    Native,
    EngineRaise,
};

// Each method calls the next through Vaxo::Virtual, so that each one gets a frame for the trace.
struct FormDeep : VObject
{
    int32_t failure;   // a FormFailure
    // Gives the line of the raise in Inner, counted from this one. Adding or removing lines
    // between the two, comments included, requires changing the 9.
    static constexpr uint32_t kRaiseLine = __LINE__ + 9;

    int32_t Outer() { return Vaxo::Virtual<&FormDeep::Middle>::Call(this) + 1; }
    int32_t Middle() { return Vaxo::Virtual<&FormDeep::Inner>::Call(this) + 1; }
    int32_t Inner()
    {
        if (failure == static_cast<int32_t>(FormFailure::Native))
            throw std::runtime_error("deep");
        if (failure == static_cast<int32_t>(FormFailure::Raise))
            Vaxo::RaiseCoreException("InvalidOperationException", "deep");
        Vaxo::RaiseIndexOutOfRangeException();
    }
};
}

TEST_F(FormTest, AnExceptionCarriesTheManagedFramesItWasRaisedIn)
{
    static const bool declared = [] {
        Vaxo::Class<FormDeep>("FormDeep.dll", "Form", "Deep").Field<&FormDeep::failure>("failure")
            .Virtual<&FormDeep::Outer>("Outer")
            .Virtual<&FormDeep::Middle>("Middle")
            .Virtual<&FormDeep::Inner>("Inner")
            .At("Form/Deep.cpp", 12);
        return Vaxo::FinishImage("FormDeep.dll");
    }();
    ASSERT_TRUE(declared);
    // A managed raise names the line it is written on; a native exception converted where it
    // leaves the body, and a raise inside the engine, name where the body is.
    const std::string raisedHere = "tests/Platform/Vaxo/VaxoDeclarationFormTests.cpp:" + std::to_string(FormDeep::kRaiseLine);
    const struct
    {
        FormFailure failure;
        const char* raised;
        std::string innermostAt;
    } cases[] = { { FormFailure::Raise, "System.InvalidOperationException: deep", raisedHere },
                  { FormFailure::Native, "System.Exception: deep", "Form/Deep.cpp:12" },
                  { FormFailure::EngineRaise, "System.IndexOutOfRangeException: Index was outside the bounds of the array.", "Form/Deep.cpp:12" } };
    for (const auto& failure : cases)
    {
        auto* deep = static_cast<FormDeep*>(Vaxo::NewObject(VClassOf<FormDeep>::Get()));
        deep->failure = static_cast<int32_t>(failure.failure);
        VObject* exception = nullptr;
        Vaxo::Invoke(Vaxo::FindMethod(VClassOf<FormDeep>::Get(), "Outer", 0), deep, nullptr, &exception);
        ASSERT_NE(exception, nullptr);
        EXPECT_EQ(RaisedBy(exception), failure.raised);
        // .At gives where the body is; without it the frame names the line that declared the method.
        const int32_t outerLine = Vaxo::FindMethod(VClassOf<FormDeep>::Get(), "Outer", 0)->sourceLine;
        const std::string declaredIn = "  in tests/Platform/Vaxo/VaxoDeclarationFormTests.cpp:";
        // The innermost frame comes first. Middle is registered on the line after Outer, which is
        // why its frame is expected at outerLine + 1; the two registrations have to stay on
        // consecutive lines.
        EXPECT_EQ(Vaxo::StringToUtf8(static_cast<VException*>(exception)->stackTrace),
                  "  at Form.Deep:Inner()  in " + failure.innermostAt + "\n"
                  "  at Form.Deep:Middle()" + declaredIn + std::to_string(outerLine + 1) + "\n"
                  "  at Form.Deep:Outer()" + declaredIn + std::to_string(outerLine) + "\n")
            << failure.raised;
        // The frames have to be popped on the exception's way out, or the next case would start
        // with leftovers.
        EXPECT_EQ(Vaxo::DescribeShadowStack(), "");
    }
}

namespace
{
struct FormWorker : VObject
{
    // Points to a latch on the test's stack, so it has to be set before the threads start and used
    // only while the test waits for them.
    static inline std::latch* s_BothInside = nullptr;

    // The frames this thread sees while the other thread is inside its own call too.
    int32_t Hold()
    {
        // Neither thread looks at its stack before both have entered, so a stack shared between
        // threads could show two frames.
        s_BothInside->arrive_and_wait();
        const std::vector<const VMethod*> frames = Vaxo::CaptureShadowStack();
        return frames.size() == 1 && frames[0] == Vaxo::FindMethod(VClassOf<FormWorker>::Get(), "Hold", 0) ? 1 : 0;
    }
    // On glibc pthread_exit unwinds the thread with a special exception that a catch-all must
    // rethrow, or the process aborts. The entry around the method must therefore not convert it
    // into a managed one.
    [[noreturn]] int32_t Leave() { pthread_exit(nullptr); }
};

void DeclareFormWorker()
{
    static const bool declared = [] {
        Vaxo::Class<FormWorker>("FormWorker.dll", "Form", "Worker").Virtual<&FormWorker::Hold>("Hold").Virtual<&FormWorker::Leave>("Leave");
        return Vaxo::FinishImage("FormWorker.dll");
    }();
    ASSERT_TRUE(declared);
}
}

TEST_F(FormTest, EachThreadSeesOnlyTheFramesItEntered)
{
    DeclareFormWorker();
    auto* worker = static_cast<FormWorker*>(Vaxo::NewObject(VClassOf<FormWorker>::Get()));
    std::latch bothInside(2);
    FormWorker::s_BothInside = &bothInside;
    // One element per thread, read only after both joins, so the threads share no result.
    int32_t sawOwnFrameOnly[2] = {};
    std::thread first([&] { sawOwnFrameOnly[0] = Vaxo::Virtual<&FormWorker::Hold>::Call(worker); });
    std::thread second([&] { sawOwnFrameOnly[1] = Vaxo::Virtual<&FormWorker::Hold>::Call(worker); });
    first.join();
    second.join();
    EXPECT_EQ(sawOwnFrameOnly[0], 1);
    EXPECT_EQ(sawOwnFrameOnly[1], 1);
    EXPECT_EQ(Vaxo::DescribeShadowStack(), "");
}

TEST_F(FormTest, AThreadExitingInsideAMethodUnwindsThroughItsEntry)
{
    DeclareFormWorker();
    auto* worker = static_cast<FormWorker*>(Vaxo::NewObject(VClassOf<FormWorker>::Get()));
    bool unwoundPastTheEntry = false;
    std::thread leaving([&] {
        // Lives outside the call, so its destructor runs during the exit only if unwinding has
        // passed right through the method's entry.
        struct NotedOnUnwind
        {
            bool& noted;
            ~NotedOnUnwind() { noted = true; }
        } note { unwoundPastTheEntry };
        Vaxo::Virtual<&FormWorker::Leave>::Call(worker);
    });
    leaving.join();
    EXPECT_TRUE(unwoundPastTheEntry);
}
