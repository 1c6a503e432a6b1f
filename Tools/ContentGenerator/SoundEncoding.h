#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The clip file formats of the game's sounds: mono 16-bit PCM WAV for short effects, and Ogg
// Vorbis for music and layers, whose last page's granule position gives the exact sample count.
std::vector<unsigned char> EncodeWav(const std::vector<float>& samples, int rate);
// The stream's serial number is the caller's (the generator takes it from the clip's path), so
// the same samples give the same bytes. Empty when the encoder refuses the settings.
std::vector<unsigned char> EncodeOggVorbis(const std::vector<float>& samples, int rate, uint32_t serial);
// A stable 32-bit hash of a text (FNV-1a).
uint32_t TextHash(const std::string& text);
