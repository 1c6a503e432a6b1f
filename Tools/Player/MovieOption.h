#pragma once

// --movie FRAME:PATH: at the end of frame FRAME - 1 the player starts the movie PATH over the
// whole screen as a script would (a touch cancels it); the engine's frames stop until it ends.
// PATH names a file under the bundle's "Data/Raw" (or is an http(s) URL); any other path is
// refused, and the line the player prints then says "not started". False for a malformed argument.
bool PlayMovieAtFrame(const char* argument);
