#pragma once
#include <cstdint>
#include <string>

// "Record a Sound File": the name, the rate, and on a card with recording settings the
// source, channels and filter; a live scope of the input on request; then the recording.
// Works on the editor's shared values: CurrentFile (the new recording's name, cleared when
// nothing is to be edited), SampleRate, RecordStereo and EditRecording.
void RecordDialog();
// The record dialog from a blank name, as the file window and the file cycle start it: the
// name of the recording to edit, or empty.
std::string RecordNewSound();

// The rate a typed value stands for: raised to 4000, lowered to 44100.
int32_t TypedRecordingRate(double typed);
// The rate a label of the rate list stands for: its first three characters and "000".
int32_t ListedRecordingRate(const std::string& label);
// How many labels of the rate list the card offers.
int RecordingRateCount();
// The bytes per second the driver records at: doubled for stereo, but at most 44000.
int32_t RecordingBytesPerSecond(int32_t rate, bool stereo);
