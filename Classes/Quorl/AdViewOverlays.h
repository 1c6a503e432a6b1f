#pragma once
#include <vector>

#include "Runtime/Objects/Shell/ShellViewOverlay.h"

class UIView;

// The ads the game's view holds, as the pictures the engine draws over its frame: every banner
// among the view's subviews that has an ad and is not hidden, back to front, placed by its frame
// (a banner waiting below the view's bottom edge lies outside it and shows nothing), and the page
// of an ad whose action is up, with its close control, over everything behind it.
void CollectAdOverlays(const UIView& gameView, std::vector<ShellViewOverlay>& overlays);
// The shell's collector: the ads of the main view, none before it exists.
void CollectMainViewAdOverlays(std::vector<ShellViewOverlay>& overlays);
