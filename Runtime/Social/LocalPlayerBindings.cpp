#include "Runtime/Social/LocalPlayerBindings.h"

#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Social/GameCenterCallbacks.h"

namespace
{
constexpr int kPlaceholderSize = 76;
constexpr int kPlaceholderFormat = 5;   // four bytes per pixel

// A texture made from code whose pixels stay unfilled.
ManagedObjectPtr CreateBlankUserTexture()
{
    auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    texture->InitTexture(kPlaceholderSize, kPlaceholderSize, kPlaceholderFormat, 0, 1, -1, nullptr);
    return GetOrCreateManagedWrapper(texture);
}
}

namespace LocalPlayerBindings
{
void Authenticate() { InvokeGameCenterCallback("AuthenticateCallbackWrapper", 0); }
bool Authenticated() { return false; }
ManagedStringPtr UserName() { return NewManagedStringUtf8(""); }
ManagedStringPtr UserID() { return NewManagedStringUtf8(""); }
bool Underage() { return false; }
ManagedObjectPtr UserImage() { return CreateBlankUserTexture(); }

InternalCallModule GetInternalCalls()
{
#define QUORL_LOCAL_PLAYER_CALL(member) "QuorlEngine.SocialPlatforms.GameCenter.GameCenterPlatform::" member
    static const InternalCallRegistration kCalls[] = {
        {QUORL_LOCAL_PLAYER_CALL("Internal_Authenticate"), Vaxo::BodyOf(&Authenticate)},
        {QUORL_LOCAL_PLAYER_CALL("Internal_Authenticated"), Vaxo::BodyOf(&Authenticated)},
        {QUORL_LOCAL_PLAYER_CALL("Internal_UserName"), Vaxo::BodyOf(&UserName)},
        {QUORL_LOCAL_PLAYER_CALL("Internal_UserID"), Vaxo::BodyOf(&UserID)},
        {QUORL_LOCAL_PLAYER_CALL("Internal_Underage"), Vaxo::BodyOf(&Underage)},
        {QUORL_LOCAL_PLAYER_CALL("Internal_UserImage"), Vaxo::BodyOf(&UserImage)},
    };
#undef QUORL_LOCAL_PLAYER_CALL
    return {"GameCenter", kCalls, sizeof(kCalls) / sizeof(kCalls[0])};
}
}
