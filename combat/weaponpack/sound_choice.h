#pragma once
// The pack's choice of a random clip from a list: never the clip that played last. Index 0 holds the clip
// that played last; a draw picks one of the others, plays it, and swaps it to the front.

#include <utility>
#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/random.h"

namespace SoundChoice {

// The index to play from a list of `count` clips, drawn uniformly from 1..count-1. A list of one clip
// plays that clip every time; an empty list gives -1 (nothing to play).
int DrawIndex(int count);

// Draws a clip from `clips`, moves it to the front (the old first clip takes its place) and returns it; a
// default value for an empty list.
template <typename Clip>
Clip Choose(std::vector<Clip>& clips) {
    const int index = DrawIndex(static_cast<int>(clips.size()));
    if (index < 0) return Clip{};
    std::swap(clips[0], clips[static_cast<size_t>(index)]);
    return clips[0];
}

// The pitch such a sound plays at: 0.9 plus up to `span` at random.
float DrawPitch(float span = 0.1f);

// Draws a clip from `clips` (see Choose) and, when `heard`, plays it once on `source` at a drawn pitch. The
// draw reorders the list whether or not it is heard. Returns the clip drawn (none for an empty list).
Ref<AudioClip> PlayOneShot(AudioSource* source, std::vector<Ref<AudioClip>>& clips, bool heard = true);

}  // namespace SoundChoice
