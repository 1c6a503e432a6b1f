#pragma once

// Hands a RectTransform's request to apply its driven properties again to the managed
// RectTransform, while a scripting manager exists. Every scripting manager connects it; it is
// listed once.
void ConnectRectTransformToScripts();
