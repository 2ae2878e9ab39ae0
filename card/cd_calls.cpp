/*
 * Builds CD-ROM driver requests in a four-paragraph DOS block and sends them through MSCDEX
 * function 1510h on the multiplex interrupt. The block holds the request header at offset 0, the
 * IOCTL control block at 32 and the drive list at 48. CdInit names the drive and allocates the
 * block once, and every later request reaches both through Program(). Positions move between the
 * disc's Red Book frame/second/minute bytes and plain frame counts at 75 a second. The public
 * calls read disc info, the track table, the Q-channel position or the audio status, then send a
 * stop or play request.
 */
#include "card/cd_calls.h"

#include <algorithm>
#include <vector>

#include "pc/dos.h"
#include "pc/interrupts.h"
#include "pc/memory.h"
#include "pc/mscdex.h"
#include "records/program_state.h"

namespace {

constexpr uint8_t kMultiplex = 0x2F;
// The requests' DOS memory: the request header, the IOCTL control block, the drive list.
constexpr uint16_t kRequestParagraphs = 4;
constexpr uint16_t kHeaderOffset = 0;
constexpr uint16_t kBlockOffset = 32;
constexpr uint16_t kDriveListOffset = 48;
constexpr uint8_t kHeaderLength = 13;
constexpr uint8_t kIoctlLength = 26;
constexpr uint8_t kPlayLength = 22;
constexpr uint8_t kRedBookMode = 1;
constexpr int32_t kFramesPerSecond = 75;

// The linear address of an offset in the request block; it only points at the block once CdInit
// has set CdRequestSegment.
uint32_t At(uint16_t offset) { return pc::LinearAddress(Program().CdRequestSegment, offset); }

// The frame byte comes first, then seconds, then minutes: 2 min 30 s 10 frames gives 2*4500 +
// 30*75 + 10 = 11260.
int32_t RedBookFrames(uint32_t linear) {
  return pc::ReadMemory(linear + 2) * 4500 + pc::ReadMemory(linear + 1) * 75 + pc::ReadMemory(linear);
}

// The inverse of RedBookFrames, plus a zero fourth byte that fills the four-byte field: 11260
// gives frame 10, second 2260/75 = 30 and minute 2.
void WriteRedBook(uint32_t linear, int32_t frames) {
  pc::WriteMemory(linear, uint8_t(frames % 75));
  pc::WriteMemory(linear + 1, uint8_t(frames % 4500 / 75));
  pc::WriteMemory(linear + 2, uint8_t(frames / 4500));
  pc::WriteMemory(linear + 3, 0);
}

void WriteLong(uint32_t linear, uint32_t value) {
  pc::WriteMemoryWord(linear, uint16_t(value));
  pc::WriteMemoryWord(linear + 2, uint16_t(value >> 16));
}

// Clears the header and fills its common part; the caller adds the request's fields.
void BeginRequest(uint8_t length, uint8_t command) {
  // Clears 26 bytes whatever the length, so fields left by a longer earlier request never reach a
  // shorter one; the clearing stays below the control block at 32.
  for (uint16_t i = 0; i < kIoctlLength; i++) pc::WriteMemory(At(kHeaderOffset + i), 0);
  pc::WriteMemory(At(kHeaderOffset), length);
  pc::WriteMemory(At(kHeaderOffset + 1), Program().CdDrive);
  pc::WriteMemory(At(kHeaderOffset + 2), command);
}

// Sends the request through MSCDEX: 0, or the error code of its status word.
uint16_t SendRequest() {
  pc::CpuRegisters r;
  r.ax = 0x1510;
  r.bx = kHeaderOffset;
  r.cx = Program().CdDrive;
  r.es = Program().CdRequestSegment;
  pc::CallInterrupt(kMultiplex, r);
  // A carry means MSCDEX refused the call itself, and AX holds its error code.
  if (r.carry) return r.ax;
  // Otherwise the driver's status word at header offset 3 decides: with the error bit set, its low
  // byte is the code.
  uint16_t status = pc::ReadMemoryWord(At(kHeaderOffset + 3));
  return (status & pc::kRequestError) ? status & 0xFF : 0;
}

// The control block is filled before BeginRequest, which only touches the header. The transfer
// address is at 14/16 and the size at 18.
uint16_t IoctlInput(uint8_t code, uint16_t size, uint8_t firstByte = 0) {
  for (uint16_t i = 0; i < size; i++) pc::WriteMemory(At(kBlockOffset + i), 0);
  pc::WriteMemory(At(kBlockOffset), code);
  pc::WriteMemory(At(kBlockOffset + 1), firstByte);
  BeginRequest(kIoctlLength, pc::kCdIoctlInput);
  pc::WriteMemoryWord(At(kHeaderOffset + 14), kBlockOffset);
  pc::WriteMemoryWord(At(kHeaderOffset + 16), Program().CdRequestSegment);
  pc::WriteMemoryWord(At(kHeaderOffset + 18), size);
  return SendRequest();
}

uint16_t SendCommand(uint8_t command) {
  BeginRequest(kHeaderLength, command);
  return SendRequest();
}

// Mode 1 selects Red Book addressing. The start goes at 14 in minute/second/frame form, and the
// frame count at 18 as a 32-bit value.
uint16_t PlayFrames(int32_t start, int32_t count) {
  BeginRequest(kPlayLength, pc::kCdPlayAudio);
  pc::WriteMemory(At(kHeaderOffset + 13), kRedBookMode);
  WriteRedBook(At(kHeaderOffset + 14), start);
  WriteLong(At(kHeaderOffset + 18), uint32_t(count));
  return SendRequest();
}

struct DiskInfo {
  int lowest = 0, highest = 0;
  int32_t leadOut = 0;
};

// The disk-info block holds the lowest track at byte 1, the highest at 2 and the lead-out's Red
// Book address at 3.
uint16_t ReadDiskInfo(DiskInfo& info) {
  uint16_t result = IoctlInput(pc::kCdAudioDiskInfo, 7);
  if (result) return result;
  info = {pc::ReadMemory(At(kBlockOffset + 1)), pc::ReadMemory(At(kBlockOffset + 2)),
          RedBookFrames(At(kBlockOffset + 3))};
  return 0;
}

// The start of tracks 1 to the highest in frames, and the lead-out after them.
uint16_t BuildTrackTable(std::vector<int32_t>& table) {
  DiskInfo info;
  uint16_t result = ReadDiskInfo(info);
  if (result) return result;
  table.clear();
  // The table is indexed by track - 1 and has highest + 1 entries, with the lead-out at back().
  // CdPlayTrack and CdSkip rely on that layout.
  for (int track = 1; track <= info.highest; track++) {
    result = IoctlInput(pc::kCdAudioTrackInfo, 7, uint8_t(track));
    if (result) return result;
    // Track info has the track number at byte 1 and its start address at 2.
    table.push_back(RedBookFrames(At(kBlockOffset + 2)));
  }
  table.push_back(info.leadOut);
  return 0;
}

// The running time on the disc, in frames.
uint16_t ReadDiscPosition(int32_t& frames) {
  // Bytes 8, 9 and 10 run minute, second, frame, the reverse of the Red Book fields, so they are
  // read here by hand.
  uint16_t result = IoctlInput(pc::kCdQChannelInfo, 11);
  if (result) return result;
  frames = pc::ReadMemory(At(kBlockOffset + 8)) * 4500 + pc::ReadMemory(At(kBlockOffset + 9)) * 75 +
           pc::ReadMemory(At(kBlockOffset + 10));
  return 0;
}

struct AudioStatus {
  uint16_t word = 0;
  int32_t start = 0, end = 0;
};

// Bit 0 of the status word is the paused flag. The reported start and end points are read from
// bytes 3 and 7.
uint16_t ReadAudioStatus(AudioStatus& status) {
  uint16_t result = IoctlInput(pc::kCdAudioStatus, 11);
  if (result) return result;
  status = {pc::ReadMemoryWord(At(kBlockOffset + 1)), RedBookFrames(At(kBlockOffset + 3)),
            RedBookFrames(At(kBlockOffset + 7))};
  return 0;
}

// 35 before any play, else 0 (or the error of the status request).
uint16_t RequireEarlierPlay() {
  AudioStatus status;
  uint16_t result = ReadAudioStatus(status);
  if (result) return result;
  return (status.word & 0xFF) == 0 && status.start == 0 && status.end == 0 ? kCdRefused : 0;
}

}  // namespace

uint16_t CdInit() {
  ProgramState& p = Program();
  pc::CpuRegisters r;
  r.ax = 0x1500;
  pc::CallInterrupt(kMultiplex, r);
  // BX is the number of CD-ROM drives, and with none the call is refused. CX is the first drive.
  if (r.bx == 0) return kCdRefused;
  p.CdDrive = uint8_t(r.cx);
  // The block is allocated only on the first successful call; later calls reuse it.
  if (p.CdRequestSegment == 0) {
    uint16_t segment = 0;
    if (pc::DosAllocate(kRequestParagraphs, segment) != 0) return kCdRefused;
    p.CdRequestSegment = segment;
  }
  // The registers are cleared so nothing from function 1500h reaches 1501h, which fills the drive
  // list.
  r = {};
  r.ax = 0x1501;
  r.es = p.CdRequestSegment;
  r.bx = kDriveListOffset;
  pc::CallInterrupt(kMultiplex, r);
  return r.carry ? kCdRefused : 0;
}

uint16_t CdLastTrack() {
  DiskInfo info;
  return ReadDiskInfo(info) ? 0 : uint16_t(info.highest);
}

uint16_t CdPlayTrack(int16_t track, int16_t startSeconds, int16_t lengthSeconds) {
  SendCommand(pc::kCdStopAudio);
  int32_t position;
  uint16_t result = ReadDiscPosition(position);
  if (result) return result;
  std::vector<int32_t> table;
  result = BuildTrackTable(table);
  if (result) return result;
  // A track the disc does not have, or a start past its end, is refused as the driver
  // refuses a place off the disc.
  if (track < 1 || track >= int(table.size())) return pc::kCdSectorNotFound;
  // Example: a track starting at 20000 with startSeconds 10 starts at 20750. With the lead-out at
  // 30000 and lengthSeconds 60, it plays min(4500, 9250) = 4500 frames.
  int32_t start = table[size_t(track - 1)] + int32_t(startSeconds) * kFramesPerSecond;
  int32_t toLeadOut = table.back() - start;
  if (toLeadOut <= 0) return pc::kCdSectorNotFound;
  int32_t count = lengthSeconds == -1 ? toLeadOut : std::min(int32_t(lengthSeconds) * kFramesPerSecond, toLeadOut);
  return PlayFrames(start, count);
}

uint16_t CdPause() {
  bool paused;
  uint16_t result = CdIsPaused(paused);
  if (result) return result;
  // A pause is a stop request sent while playing; a second pause is refused with 35.
  return paused ? kCdRefused : SendCommand(pc::kCdStopAudio);
}

uint16_t CdResume() {
  bool paused;
  uint16_t result = CdIsPaused(paused);
  if (result) return result;
  return paused ? SendCommand(pc::kCdResumeAudio) : kCdNotPaused;
}

uint16_t CdStop() {
  uint16_t result = SendCommand(pc::kCdStopAudio);
  // The second stop is sent because the first only pauses a play, as CdPause does.
  return result ? result : SendCommand(pc::kCdStopAudio);
}

uint16_t CdIsPaused(bool& paused) {
  AudioStatus status;
  uint16_t result = ReadAudioStatus(status);
  // On any error paused is false, so a caller that ignores the result sees not paused.
  paused = result == 0 && (status.word & 1);
  return result;
}

uint16_t CdSkip(int16_t seconds, CdDirection direction) {
  uint16_t result = RequireEarlierPlay();
  if (result) return result;
  std::vector<int32_t> table;
  if (direction == CdDirection::Back) {
    result = BuildTrackTable(table);
    if (result) return result;
  }
  int32_t position;
  result = ReadDiscPosition(position);
  if (result) return result;
  result = SendCommand(pc::kCdStopAudio);
  if (result) return result;
  int32_t step = int32_t(seconds) * kFramesPerSecond;
  if (direction == CdDirection::Forward) {
    DiskInfo info;
    result = ReadDiskInfo(info);
    if (result) return result;
    int32_t next = position + step;
    // A target at or past the lead-out plays nothing and returns 0. From 10000 with 5 seconds,
    // play runs from 10375 to the lead-out.
    return next >= info.leadOut ? 0 : PlayFrames(next, info.leadOut - next);
  }
  // If going back would land at or before track 1's start, track 1 plays from its start. Otherwise
  // play runs from position - step to the lead-out.
  if (position <= table.front() + step) return CdPlayTrack(1, 0, -1);
  return PlayFrames(position - step, table.back() - (position - step));
}
