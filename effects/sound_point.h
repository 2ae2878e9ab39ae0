#pragma once
// What insert, mix and insert silence share: the facts of the sounds they read and the
// point in the work file where the new sound goes.
#include <cstdint>
#include <optional>
#include <string>

// A sound as these operations read it: its kind and rate from the header, and where its
// samples lie (from its own lead's end up to its terminator).
struct PlacedSound {
  int32_t fileTypeCode = 0;
  int32_t rate = 0;
  int32_t dataOffset = 0;
  int32_t dataLength = 0;  // sample bytes, the terminator not counted
  int32_t packing = 0;
  // The rate of each channel as the card plays it. The rate the header reports for stereo
  // is short by 500 Hz, so only this one gives the true ratio of two stereo rates.
  float playedRate = 0.0f;
  bool Stereo() const;
};
// Nothing when the file cannot be opened.
std::optional<PlacedSound> ReadPlacedSound(const std::string& file);

// The point limited to the sound's samples (0 up to its data length) and, in stereo, put
// on the pair boundary at or before it.
int32_t BoundPoint(int32_t point, const PlacedSound& sound);

// A time in seconds as a count of sample bytes: whole sample frames, two bytes each in
// stereo, limited like any other point.
int32_t PointOfTime(float seconds, const PlacedSound& sound);

// How another sound is to be put into the work file.
enum class Joining { Insert, Mix };
// Why `other` cannot be inserted into or mixed onto `work`, as the notice says it; "" when
// it can. The channel layouts must agree (a stereo sound in a mono one would run its two
// channels together, or the reverse split one channel over two); a mix needs the same rate
// as well, as its samples are added one to one. Only unpacked 8-bit VOC sound is read.
std::string JoiningRefusal(const std::string& work, const std::string& other, Joining joining);
