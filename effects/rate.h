#pragma once
// Change sample rate: the whole sound resampled to a new rate, so that it sounds the same
// at it; the header gets the new time constant.
#include <cstdint>
#include <string>

#include "records/edit_outcome.h"
#include "util/progress.h"

constexpr int32_t kLowestNewRate = 4000;
// A plain lead takes at most this rate; an extended lead below it is given up for a plain one.
constexpr int32_t kPlainLeadMostRate = 23000;
constexpr int32_t kHighestNewRate = 44100;

// The highest new rate a sound of `fileTypeCode` takes.
int32_t MostNewRate(int32_t fileTypeCode);
// Whether `newRate` (Hz per channel) lies within what the sound takes.
bool NewRateAccepted(int32_t fileTypeCode, int32_t newRate);

// The sound of `currentFile` resampled from the rate its header gives to `newRate` into a new
// "$$EDIT.VOC": the time constant K = 256 - (1000000 div rate) (twice the rate for stereo)
// goes into the header, an extended mono lead below 23000 Hz becomes a plain one, and each
// 4096-byte chunk is resampled with the step old rate / the rate K stands for. Stereo is
// resampled by pairs. Nothing, with no file written, for a rate the sound does not take.
EditOutcome ChangeSampleRate(const std::string& currentFile, int32_t newRate, Progress& progress);
