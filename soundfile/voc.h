#pragma once
// The Creative Voice File: its layouts, the classification of a file's first bytes, the
// relation between time constant and sample rate, the header of every VOC file the program
// makes from foreign data, and the two byte-level sample conversions.
//
// The program's own model of a VOC file is narrow: the 26-byte file header, one lead (a
// sound-data block header, or an extended block and then a sound-data block header) and raw
// 8-bit unsigned samples from the end of the lead to the end of the file.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// File header (26 bytes). Readers compare only the first 8 bytes of the signature.
constexpr std::string_view kVocSignature = "Creative Voice File";
constexpr std::string_view kVocSignatureChecked = "Creative";
constexpr uint8_t kVocEndOfText = 0x1A;
constexpr uint16_t kVocHeaderSize = 26;
constexpr uint16_t kVocVersion = 0x010A;
constexpr uint16_t kVocCheckWord = 0x1129;  // (NOT version) + 0x1234
constexpr int kVocFirstBlock = 26;          // the header size field is never consulted

// Block types.
constexpr uint8_t kBlockTerminator = 0;
constexpr uint8_t kBlockSoundData = 1;
constexpr uint8_t kBlockContinuation = 2;
constexpr uint8_t kBlockSilence = 3;
constexpr uint8_t kBlockMarker = 4;
constexpr uint8_t kBlockText = 5;
constexpr uint8_t kBlockRepeatStart = 6;
constexpr uint8_t kBlockRepeatEnd = 7;
constexpr uint8_t kBlockExtended = 8;
constexpr uint8_t kBlockNewFormat = 9;

// Plain lead: a sound-data block at offset 26.
constexpr int kPlainLengthOffset = 27;
constexpr int kPlainTimeConstantOffset = 30;
constexpr int kPlainPackingOffset = 31;
constexpr int kPlainDataOffset = 32;

// Extended lead: a type-8 block of length 4, then a sound-data block.
constexpr int kExtendedTimeConstant16Offset = 30;
constexpr int kExtendedPackingOffset = 32;
constexpr int kExtendedModeOffset = 33;  // 1 stereo, anything else mono
constexpr int kExtendedSoundBlockOffset = 34;
constexpr int kExtendedLengthOffset = 35;
constexpr int kExtendedTimeConstantOffset = 38;
constexpr int kExtendedSoundPackingOffset = 39;
constexpr int kExtendedDataOffset = 40;

// New-format lead: a type-9 block.
constexpr int kNewFormatRateOffset = 30;
constexpr int kNewFormatBitsOffset = 34;
constexpr int kNewFormatChannelsOffset = 35;
constexpr int kNewFormatFormatOffset = 36;
constexpr int kNewFormatDataOffset = 42;

// The block length of a sound-data block is the file length minus this, once the file ends
// with one terminator byte.
constexpr int kPlainLengthBias = 31;
constexpr int kExtendedLengthBias = 39;

// The length WriteVocHeader puts into the sound-data block; finishing a work file corrects it.
constexpr int32_t kProvisionalSoundLength = 147316;

// Packing byte values and the packing codes QueryHeader answers for them.
constexpr uint8_t kPackNone = 0;
constexpr uint8_t kPackAdpcm4 = 1;
constexpr uint8_t kPackAdpcm26 = 2;
constexpr uint8_t kPackAdpcm2 = 3;
constexpr uint8_t kPackALaw = 6;
constexpr uint8_t kPackULaw = 7;

// QueryHeader's questions.
constexpr int kAskFileType = 1;
constexpr int kAskSampleRate = 2;
constexpr int kAskPacking = 3;

// FileTypeCode values.
constexpr int32_t kTypeVocPlain = 0;
constexpr int32_t kTypeVocExtendedMono = 1;
constexpr int32_t kTypeVocExtendedStereo = 2;
constexpr int32_t kTypeNewMono8 = 3;
constexpr int32_t kTypeNewStereo8 = 4;
constexpr int32_t kTypeNewMono16 = 5;
constexpr int32_t kTypeNewStereo16 = 6;
constexpr int32_t kTypeNewCompressed = 7;
constexpr int32_t kTypeWaveMono8 = 20;
constexpr int32_t kTypeWaveStereo8 = 21;
constexpr int32_t kTypeWaveMono16 = 22;
constexpr int32_t kTypeWaveStereo16 = 23;
constexpr int32_t kTypeWave4Bit = 24;
constexpr int32_t kTypeUnknown = 99;

// Answers one question about a sound file from its first bytes: kAskFileType the
// FileTypeCode, kAskSampleRate the rate in Hz, kAskPacking the packing code; any other
// question 0. Callers pass at least 40 bytes; bytes beyond the end of a shorter header are
// read as 0, so a short or damaged file gets an answer and never a read out of bounds.
// A RIFF file whose first bytes hold no "fmt" answers from format fields of 0.
int32_t QueryHeader(std::span<const uint8_t> header, int question);
inline int32_t QueryHeader(std::string_view header, int question) {
  return QueryHeader(std::span(reinterpret_cast<const uint8_t*>(header.data()), header.size()),
                     question);
}

// The packing code for a packing byte.
int32_t PackingCode(uint8_t packingByte);

// The card's one-byte time constant for a rate per channel: 256 - (1000000 div R), R the
// rate times the channels. Empty when no time constant expresses the rate (R outside
// 3892..1000000, or channels other than 1 or 2).
std::optional<uint8_t> TimeConstantForRate(int32_t rate, int channels);

// The rate a time constant stands for, as QueryHeader reads it: 1000000 / (256 - T) rounded
// half to even; for a stereo extended lead half of that (truncated) less 500.
int32_t RateFromTimeConstant(uint8_t timeConstant, bool stereo);

// The extended block's 16-bit time constant: 65536 - 256000000 / (channels x rate), rounded
// half to even. Empty when the result would not fit 16 bits.
std::optional<uint16_t> ExtendedTimeConstant(int32_t rate, int channels);

// The header and lead WriteVocHeader writes: 32 bytes for mono (data at 32), 40 for stereo
// (data at 40). Empty for a rate or channel count that has no valid header.
std::vector<uint8_t> VocHeaderBytes(int32_t rate, int channels);

// Writes the header and lead at the file's current position with one write. A rate outside
// what the time constants can express (see TimeConstantForRate and ExtendedTimeConstant)
// or channels other than 1 or 2 write nothing and return false, so no file ever carries a
// header that names a rate it does not play at.
bool WriteVocHeader(int16_t handle, int32_t rate, int channels);

// Puts the terminator and the sound-data length into a freshly written work file. Returns
// false when the file cannot be opened or written.
bool FinishWorkFile(const std::string& name);

// Writes the sound-data block's length into the lead of a one-block file `fileLength` bytes
// long, its terminator included: a plain lead's or an extended one's. False when the write
// fails.
bool WriteSoundDataLength(int16_t handle, int32_t fileLength, bool plainLead);

// 16-bit signed little-endian samples to 8-bit unsigned: (v div 128) + 128, limited to
// 0..255, one byte per pair; an odd last byte is ignored.
std::vector<uint8_t> Convert16To8(std::span<const uint8_t> samples);

// 8-bit signed samples to unsigned and back: each byte gains or loses 128.
std::vector<uint8_t> FlipSign8(std::span<const uint8_t> samples);

// The words a file is refused with when opened for editing.
std::string NotVocFileNotice(const std::string& name);
// For a file beyond 32-bit positions, whose length HandleLength cannot give.
std::string TooLargeNotice(const std::string& name);
constexpr std::string_view kCompressedNotice = "  u-Law/a-Law Compressed Files are Not Supported!  ";
constexpr std::string_view kMislabeledNotice = "  File is mislabeled. Please RENAME as a .VOC file!  ";
constexpr std::string_view kWaveNamedVocNotice = "  File is a WAVE file. Please RENAME as a .WAV file!  ";

// The refusal for a FileTypeCode when the file is opened for editing, or "" when the file
// is accepted (0 to 2 as they are, 3 to 6 after conversion).
std::string EditRefusal(int32_t fileTypeCode, const std::string& name);
