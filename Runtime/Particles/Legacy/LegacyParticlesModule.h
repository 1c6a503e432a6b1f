#pragma once

// The legacy particle module: InstallLegacyParticleHooks joins engine initialisation.
void RegisterLegacyParticlesModule();
// Points the player loop's legacy-particle slot at the emitters' update and adds that update to
// the first step of a scene load's update pass (which later runs the slot too, so a loaded scene's
// emitters take two steps of the same delta time).
void InstallLegacyParticleHooks();
// Queues the emitter, ellipsoid emitter, animator and renderer classes (after the renderer base).
void RegisterLegacyParticleClasses();
