#pragma once

// GameState's class-wide fields in their stored order, in runs of any length: the registration
// declares them from this list and the field-order test reads it, so the order, which is part of
// the stored format, stands in this one place.
#define GAME_STATE_STORED_STATICS(run) \
    run(elapsedTime, screenBatch, overlayBatch, backdropBatch, worldBatch, worldSprites) \
    run(screenSprites, flowMachine, panelFont, modeFont, uiFont, flowStateA, flowStateB) \
    run(lobbyState, defaultModeScene, modeScene11, modeScene12, modeScene13, modeScene14) \
    run(modeScene15, propPrefab, flowEffectPrefab, characterModelPrefab, attachmentPrefab) \
    run(spawnPrefab, worldObjectModelPrefab, worldObjectExtraPrefab, arenaPropPrefab) \
    run(centrePiecePrefab, extraPropPrefab, scenePropPrefab, flowObjectPrefab, effectPrefab) \
    run(characterExtraPrefab, characterEffectPrefab, characterEffectPrefabB) \
    run(characterEffectPrefabC, propModelPrefab, themeTextureA, themeTextureB, themeTextureC) \
    run(themeTextureD, plainTextureA, plainTextureB, plainTextureC, plainTextureD, themeTextureE) \
    run(themeTextureF, themeTextureG, themeTextureH, modeTextureA0, modeTextureB0, modeTextureA1) \
    run(modeTextureB1, modeTextureA2, modeTextureB2, modeTextureA3, modeTextureB3, modeTextureA4) \
    run(modeTextureB4, modeTextureA5, modeTextureB5, modeTextureA6, modeTextureB6, extraTextureA) \
    run(extraTextureB, extraTextureC, extraTextureD, lobbyLayerClip, matchMusic, musicExtra) \
    run(musicDefault, stingerA, stingerB, musicMode11, stingerA2, stingerB2, musicMode5) \
    run(stingerA3, stingerB3, musicMode12, musicMode13, modeClipA, modeClipB, modeClipC) \
    run(flipClipA, flipClipB, leaveClip, characterClip, characterRandomClips, themeSoundsDefault) \
    run(themeSounds1, themeSounds2, themeSounds3, themeSounds4, modeClipD, modeClipE, modeClipF) \
    run(joinClip, modeClipG, modeClipH, modeClipI, themeClip, themeClipDefault, themeClipAlt1) \
    run(themeClipAlt2, modeClipJ, modeClipK, startClip, playerClip, playerClipsX2, playerClipsY2) \
    run(playerClipsX4, playerClipsY4, modeClipL, modeClipM, playerClipsX1, playerClipsX5) \
    run(playerClipsX6, playerClipsY1, playerClipsY5, playerClipsY6, playerClipsX1Alt) \
    run(playerClipsY1Alt, menuMusic, cueTrioA, cueTrioB, cueTrioC, voiceClip0, voiceClip1) \
    run(voiceClip2, voiceClip3, cheerClips, playerClipsX3, playerClipsY3, propClipA, propClipB) \
    run(layerCommonClip, modeTweenClip, propClipC, propClipD, players, worldObject, sceneHelper) \
    run(arenaProp, extraProp, spawner, centrePiece, props, cameraRig, joinedPlayers, confirmedPlayers) \
    run(modifiers, modifierEnabled, mode, modeSetup, musicSuppressed, roundSeconds) \
    run(secondsElapsed, round, paused, focusPlayer, focused, focusTime, leader, skinSet) \
    run(themedSoundIndex, awardTime, lastPlayer, menuScreen, menuOpen, tweenPools) \
    run(savedSpeedFactor, savedMusicTime, musicTime, periodicInterval, nextPeriodicTime, stepHold) \
    run(bubbleScale, bubbleAlpha, bubbleLevel, messageRelay, layerVolume, layerFadeState) \
    run(layerFadeStep, layerFadeEnd, layerChannelName, instance)
