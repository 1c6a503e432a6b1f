#pragma once

namespace QuorlEngine
{
struct AudioClip;
}

// The match's assets where the game's loading state would put them, for the demos that play game
// characters on the stage demo's game state (the demo's level holds none of the game's own): the
// generated character model from the demo's resources, no player clips, and every impact sound
// the one given clip.
namespace Demo
{
void FillMissingMatchAssets(QuorlEngine::AudioClip* impact);
// Every player clip the one given clip, for a demo whose characters ring out and speak.
void SoundEveryPlayerClipAs(QuorlEngine::AudioClip* clip);
}
