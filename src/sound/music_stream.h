// SPDX-License-Identifier: MIT
// The music channel: one track at a time in music mode. A new track fades in; a change of track
// fades the old one out for a second before the new one fades in, so two tracks never sound
// together. Tracks are ordinary registered sounds and stay loaded until ShutdownSound.
#pragma once

class Sound;

// Starts `name` (may be null) as the current track, or queues it behind a fade out of the
// current one. The same name while it plays changes nothing.
void PlayMusic(const char* name, bool loop);
// Stops the current track, over a one-second fade out when `fade` is set.
void StopMusic(bool fade);

// The channel's state, for tests.
Sound* musicCurrent();
Sound* musicNext();
// Forgets both tracks (ShutdownSound, before the sounds are destroyed).
void musicReset();
