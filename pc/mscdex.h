#pragma once
// The MS-DOS CD-ROM Extensions with the CD-ROM device driver behind them, resident on the
// multiplex interrupt 2Fh for one drive:
//
//   AX 1500h  BX the number of CD-ROM drives (1), CX the first one's drive number (0 = A)
//   AX 1501h  ES:BX receives the drive device list: per drive the subunit and a far
//             pointer to the device driver's header
//   AX 150Bh  CX a drive number: AX nonzero when it is a CD-ROM drive, BX ADADh
//   AX 150Ch  BX the version (2.21)
//   AX 1510h  CX a drive number, ES:BX a device request header: the request is carried
//             out and its status word set; the carry flag with AX 15 for a drive that is
//             not the CD-ROM drive
//
// Device requests (header: length, subunit, command, status word, 8 reserved bytes):
// IOCTL input (3) with control blocks 10 (audio disk information), 11 (audio track
// information), 12 (audio Q-channel information) and 15 (audio status information); play
// audio (132) in Red Book or High Sierra addressing; stop audio (133), which pauses a
// play and ends a paused one; resume audio (136). The status word has bit 8 (done), bit 9
// while the drive plays audio, and bit 15 with an error code in its low byte. Other AH
// values go on to the vector that 2Fh held before.
#include <cstdint>

#include "pc/cd_drive.h"
#include "pc/interrupts.h"
#include "pc/memory.h"

namespace pc {

// Where the resident part lies: below the program's PSP, above the environment block.
constexpr uint16_t kMscdexSegment = 0x0900;

constexpr uint16_t kRequestDone = 0x0100;
constexpr uint16_t kRequestBusy = 0x0200;
constexpr uint16_t kRequestError = 0x8000;
// Error codes in the status word's low byte.
constexpr uint8_t kCdUnknownCommand = 3;
constexpr uint8_t kCdSectorNotFound = 8;
constexpr uint8_t kCdGeneralFailure = 12;

// Device request command codes and IOCTL input control codes.
constexpr uint8_t kCdIoctlInput = 3;
constexpr uint8_t kCdPlayAudio = 132;
constexpr uint8_t kCdStopAudio = 133;
constexpr uint8_t kCdResumeAudio = 136;
constexpr uint8_t kCdAudioDiskInfo = 10;
constexpr uint8_t kCdAudioTrackInfo = 11;
constexpr uint8_t kCdQChannelInfo = 12;
constexpr uint8_t kCdAudioStatus = 15;

struct Mscdex {
  CdDrive* drive = nullptr;  // null: not installed
  uint8_t driveNumber = 3;   // 0 = A
  FarAddress previous;       // what 2Fh held before
};

// Makes MSCDEX resident for the drive as the given drive number: its device header in
// memory, vector 2Fh taken over. Runs while the machine is built.
void InstallMscdex(Mscdex& mscdex, CdDrive& drive, uint8_t driveNumber, Interrupts& interrupts,
                   Memory& memory);

}  // namespace pc
