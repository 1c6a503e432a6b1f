#pragma once
#include <vector>

#include "Runtime/Objects/ComponentMessage.h"

// The engine's built-in messages. Each record is one global whose index the dispatch table fills.
// X(variable, parameter type, script parameter type name or nullptr, options), in registration order.
#define QUORL_BUILTIN_COMPONENT_MESSAGES(X) \
    X(kOnTriggerEnter, 56, nullptr, 1) \
    X(kOnTriggerExit, 56, nullptr, 1) \
    X(kOnTriggerStay, 56, nullptr, 1) \
    X(kOnCollisionEnter, 100004, nullptr, 1) \
    X(kOnCollisionExit, 100004, nullptr, 1) \
    X(kOnCollisionStay, 100004, nullptr, 1) \
    X(kOnCollisionEnter2D, 100007, nullptr, 1) \
    X(kOnCollisionExit2D, 100007, nullptr, 1) \
    X(kOnCollisionStay2D, 100007, nullptr, 1) \
    X(kOnTriggerEnter2D, 53, nullptr, 1) \
    X(kOnTriggerExit2D, 53, nullptr, 1) \
    X(kOnTriggerStay2D, 53, nullptr, 1) \
    X(kOnJointBreak2D, 230, nullptr, 1) \
    X(kOnJointBreak, 100002, nullptr, 1) \
    X(kOnTransformChanged, 100000, nullptr, 0) \
    X(kOnBeforeTransformParentChanged, 0, nullptr, 1) \
    X(kOnTransformParentChanged, 0, nullptr, 1) \
    X(kOnTransformChildrenChanged, 0, nullptr, 1) \
    X(kOnParticleCollision, 1, nullptr, 1) \
    X(kOnParticleTrigger, 0, nullptr, 1) \
    X(kOnDidModifyMeshValidity, 0, nullptr, 0) \
    X(kOnDidModifyMeshDelete, 43, nullptr, 0) \
    X(kOnDidModifyMeshBounds, 0, nullptr, 0) \
    X(kOnDidModifyMesh, 0, nullptr, 0) \
    X(kOnLayersChanged, 0, nullptr, 0) \
    X(kOnDestroyedComponent, 0, nullptr, 2) \
    X(kOnDidAddComponent, 2, nullptr, 0) \
    X(kOnDidRemoveComponent, 2, nullptr, 0) \
    X(kOnBecameVisible, 0, nullptr, 1) \
    X(kOnBecameInvisible, 0, nullptr, 1) \
    X(kOnWillRenderObject, 0, nullptr, 5) \
    X(kOnPreCull, 0, nullptr, 5) \
    X(kOnPostRender, 0, nullptr, 5) \
    X(kOnPreRender, 0, nullptr, 5) \
    X(kOnControllerColliderHit, 100003, nullptr, 1) \
    X(kOnAnimatorMove, 0, nullptr, 5) \
    X(kOnAnimatorMoveBuiltin, 100006, nullptr, 0) \
    X(kOnAnimatorIK, 100000, nullptr, 5) \
    X(kForceRecreateCollider, 0, nullptr, 0) \
    X(kOnServerInitialized, 100000, "NetworkPlayer", 1) \
    X(kOnPlayerConnected, 100000, "NetworkPlayer", 1) \
    X(kOnConnectedToServer, 0, nullptr, 1) \
    X(kOnPlayerDisconnected, 100000, "NetworkPlayer", 1) \
    X(kOnDisconnectedFromServer, 100000, "NetworkDisconnection", 1) \
    X(kOnFailedToConnect, 100000, "NetworkConnectionError", 1) \
    X(kOnFailedToConnectToMasterServer, 100000, "NetworkConnectionError", 1) \
    X(kOnDisconnectedFromMasterServer, 100000, "NetworkDisconnection", 1) \
    X(kOnMasterServerEvent, 100000, "MasterServerEvent", 1) \
    X(kOnLevelWasLoaded, 100000, nullptr, 1) \
    X(kOnApplicationPause, 100001, nullptr, 1) \
    X(kOnApplicationFocus, 100001, nullptr, 1) \
    X(kOnApplicationQuit, 0, nullptr, 1) \
    X(kOnTerrainChanged, 100000, "TerrainChangedFlags", 1) \
    X(kOnDidModifyAnimatorController, 0, nullptr, 0) \
    X(kOnDidModifyMotion, 0, nullptr, 0) \
    X(kOnDidDeleteMotion, 0, nullptr, 0) \
    X(kOnDidVelocityChange, 100005, nullptr, 4) \
    X(kOnDidModifyAvatar, 0, nullptr, 0) \
    X(kOnRectTransformRemoved, 0, nullptr, 1) \
    X(kOnDidModifyAudioMixer, 0, nullptr, 0) \
    X(kOnChangeAudioMixerFloat, 100008, nullptr, 0) \
    X(kOnChangeAudioMixerMute, 100009, nullptr, 0) \
    X(kOnChangeAudioMixerSolo, 100009, nullptr, 0) \
    X(kOnChangeAudioMixerBypassGroupEffects, 100009, nullptr, 0) \
    X(kOnChangeAudioMixerBypassSingleEffect, 100009, nullptr, 0) \
    X(kOnRectTransformDimensionsChange, 0, nullptr, 1) \
    X(kOnMovieEvent, 100000, nullptr, 1) \
    X(kOnCanvasGroupChanged, 0, nullptr, 1) \
    X(kOnCanvasHierarchyChanged, 0, nullptr, 1) \
    X(kOnDidDeleteBillboard, 226, nullptr, 0) \
    X(kOnDidModifyBillboardBounds, 226, nullptr, 0) \
    X(kOnSetPolygon2D, 100010, nullptr, 0) \
    X(kOnDidDeleteSprite, 213, nullptr, 0)

#define QUORL_DECLARE_COMPONENT_MESSAGE(variable, parameterType, scriptTypeName, options) extern ComponentMessage variable;
QUORL_BUILTIN_COMPONENT_MESSAGES(QUORL_DECLARE_COMPONENT_MESSAGE)
#undef QUORL_DECLARE_COMPONENT_MESSAGE

// Every built-in record, in registration order.
const std::vector<ComponentMessage*>& GetBuiltinComponentMessages();
