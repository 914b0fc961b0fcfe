#pragma once
// Renders recipes to 16-bit mono PCM. A pure function of the recipe and the sample rate: the same
// recipe gives the same bytes on every run. Every sound ends on silence (a short fade closes it), so
// nothing clicks when it stops or, for music, when the loop starts over.

#include "engine/audio/SoundRecipe.h"
#include "engine/platform/IAudioService.h"

namespace engine {

constexpr int kSynthSampleRate = 44100;

PcmSound RenderSfx(const SfxRecipe& recipe, int sampleRate = kSynthSampleRate);
PcmSound RenderMusic(const MusicRecipe& recipe, int sampleRate = kSynthSampleRate);
PcmSound RenderSound(const SoundRecipe& recipe, int sampleRate = kSynthSampleRate);
// How many samples RenderSound gives, without rendering them.
size_t SoundSampleCount(const SoundRecipe& recipe, int sampleRate = kSynthSampleRate);

// The sound played faster (pitch > 1, shorter and higher) or slower, by linear interpolation.
PcmSound Repitch(const PcmSound& pcm, float pitch);

// A RIFF/WAVE file of the samples (16-bit PCM, mono), as a sound library reads from memory.
std::vector<uint8_t> EncodeWav(const PcmSound& pcm);

} // namespace engine
