/*
 * Describes the sprite layer and its value types to the script runtime under the names scripts
 * see. The small types come first, then the record that holds arrays of them, then the layer that
 * holds the records. Fields and methods are listed by hand, so one added to a struct has to be
 * added here too if the runtime is to know it.
 */
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
void RegisterSpriteLayer(const char* image)
{
    // Not marked as free of references, unlike the tween entry, because it holds a pointer to its
    // batch.
    Vaxo::ValueType<SpriteQuadEntry>(image, "Game", "SpriteQuadEntry").Field<&SpriteQuadEntry::quadId>("quadId").Field<&SpriteQuadEntry::batch>("batch");
    // The mark holds only while the fields are plain values; adding a pointer to an object means
    // removing it.
    Vaxo::ValueType<SpriteTweenEntry>(image, "Game", "SpriteTweenEntry")
        VAXO_FIELDS(SpriteTweenEntry, tweenId, kind)
        .HoldsNoReferences();
    // The names carry the header's numbers, which have gaps: Scale is 2 and Rotation 7.
    // SpriteTweenEntry stores its kind as a plain integer, so a number without a name can occur
    // there.
    Vaxo::Enum<SpriteTweenKind>(image, "Game", "SpriteTweenKind")
        .Value("Position", SpriteTweenKind::Position)
        .Value("Scale", SpriteTweenKind::Scale)
        .Value("Color", SpriteTweenKind::Color)
        .Value("Alpha", SpriteTweenKind::Alpha)
        .Value("Rotation", SpriteTweenKind::Rotation);
    Vaxo::ValueType<CollisionCircle>(image, "Game", "CollisionCircle")
        VAXO_FIELDS(CollisionCircle, offset, rotatedOffset, radius)
        .HoldsNoReferences();
    // The two ends are stored as sprite ids, not pointers, which is why a link can carry the mark
    // too.
    Vaxo::ValueType<SpriteLink>(image, "Game", "SpriteLink")
        VAXO_FIELDS(SpriteLink, active, restLength, stiffness, spriteA, anchorA, rotatedAnchorA, spriteB, anchorB)
        VAXO_FIELDS(SpriteLink, rotatedAnchorB)
        .HoldsNoReferences();
    using R = SpriteRecord;
    // The behaviour, model, mesh collider and list fields are references, so this type goes
    // without the mark.
    Vaxo::ValueType<R>(image, "Game", "SpriteRecord")
        VAXO_FIELDS(R, active, kind, position, eulerAngles, baseScale, depth, behaviour, scale, color, quadCount, quads)
        VAXO_FIELDS(R, hasModel, modelScale, model, modelTransform, mass, damping, velocity, useGravity, sweepMin)
        VAXO_FIELDS(R, circleCount, circles, boundRadius, bodyType, collisionGroup, collisionMask, meshCollider)
        VAXO_FIELDS(R, trackedFinger, pressed, touchInside, consumesTouches, touchRadius, savedTouchRadius, touchSize)
        VAXO_FIELDS(R, hasBehaviour, hasBody, hasShapes, hasRender, touchable, tweens, tweenCount, offCentreCircleCount);
    using L = SpriteLayer;
    // The private helpers, Record and SetRecordRotation are left out and stay callable from C++
    // only. AttachModel has two overloads, so its bare address would be ambiguous; each cast picks
    // one by its parameters, and both are registered under the same name.
    Vaxo::Class<L>(image, "Game", "SpriteLayer")
        VAXO_FIELDS(L, capacity, sprites, freeList, activeList, activeCount, freeCount, tweenPool, camera)
        VAXO_FIELDS(L, gameObjectLayer, linksEnabled, linkCapacity, links, needsDepthSort, scratchObject, debugLogCount)
        VAXO_FIELDS(L, freedAny)
        VAXO_METHODS(L, Init, AllocSprite, CreateSprite, CreateSpriteAt, FreeSprite, FreeAllSprites, Destroy, SetDepth)
        VAXO_METHODS(L, CountOfKind, DebugLog, SortByDepth, Update, SetBehaviour, InitBody, SetMass, ReportContact)
        VAXO_METHODS(L, InitShapes, AddCircle, UpdateCircleOffset, UpdateCircleOffsets, UpdateBoundRadius, SetBodyType)
        VAXO_METHODS(L, SetCollisionGroup, ResetCollisionMask, ClearCollisionMaskBit, SetBit, ClearBit, HasBit)
        VAXO_METHODS(L, AddMeshCollider, SortByAxis, AxisValue, EnableLinks, AddLink, AddUnitLink, FindFreeLink)
        VAXO_METHODS(L, UpdateLinkAnchors, SolveLinks, SetPosition, AddToPosition, SetRotation, Rotate, ApplyPosition)
        VAXO_METHODS(L, SetScale, ScaleQuads, SetBaseScale, GetBaseScale, SetModelLocalScale, SetColor)
        VAXO_METHODS(L, SetColorAndMaterial, GetMaterialColor, InitRender, AddQuadToBatch, AddColoredQuad)
        .Method<static_cast<QuorlEngine::GameObject* (L::*)(SpriteId, QuorlEngine::GameObject*, VString*, float)>(&L::AttachModel)>("AttachModel")
        .Method<static_cast<QuorlEngine::GameObject* (L::*)(SpriteId, QuorlEngine::GameObject*, float)>(&L::AttachModel)>("AttachModel")
        VAXO_METHODS(L, ReleaseRender, AddTween, StopTweens, StopTweensOfKind, RemoveTween, ApplyTweens, InitTouch)
        VAXO_METHODS(L, SetTouchCircle, SetTouchRect, SaveTouchRadius, GetSavedTouchRadius, UpdateTouch);
}
}
