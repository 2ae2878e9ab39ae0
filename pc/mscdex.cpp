/*
 * Serves MSCDEX calls on interrupt 2Fh for one CD drive. MultiplexRoutine answers the AH 15h
 * functions and passes every other call to the previous vector; when no drive is installed, it
 * passes all of them on. Function 1510h reads a device request header from guest memory,
 * dispatches it through CarryOut to the IOCTL and audio handlers, and writes back a status word.
 * Disc positions are kept as sector numbers and converted to and from Red Book minute, second and
 * frame at the memory boundary.
 */
#include "pc/mscdex.h"

#include <cstring>

#include "host/cd_disc.h"
#include "pc/machine.h"

namespace pc {
namespace {

constexpr uint8_t kMultiplex = 0x2F;
constexpr uint16_t kInvalidDrive = 15;
constexpr uint16_t kVersion = 0x0215;
constexpr uint16_t kDeviceHeaderOffset = 0;
// Red Book time counts the two seconds before sector 0.
constexpr int32_t kRedBookLead = 2 * host::kCdSectorsPerSecond;

// The offset sum wraps at 16 bits within the segment before it becomes a linear address.
uint32_t Linear(uint16_t segment, uint16_t offset, uint16_t at) { return LinearAddress(segment, uint16_t(offset + at)); }

uint32_t ReadLong(uint32_t linear) { return ReadMemoryWord(linear) | uint32_t(ReadMemoryWord(linear + 2)) << 16; }

// Packs 0..99 as two decimal digits, e.g. 12 becomes 0x12.
uint8_t Bcd(int value) { return uint8_t((value / 10) << 4 | value % 10); }

// A sector as minute, second and frame of disc time.
struct Msf {
  uint8_t minute, second, frame;
};
Msf ToMsf(int32_t sector) {
  // A minute is 4500 sectors and a second 75; e.g. n = 4650 gives 1 minute, 2 seconds, 0 frames.
  int32_t n = sector + kRedBookLead;
  return {uint8_t(n / 4500), uint8_t(n % 4500 / 75), uint8_t(n % 75)};
}

// A Red Book address: frame, second, minute, 0.
void WriteRedBook(uint32_t linear, int32_t sector, bool zero = false) {
  // With zero set, 00:00:00 is written instead of the sector's time; the audio status reply uses
  // this when nothing has played.
  Msf msf = zero ? Msf{0, 0, 0} : ToMsf(sector);
  WriteMemory(linear, msf.frame);
  WriteMemory(linear + 1, msf.second);
  WriteMemory(linear + 2, msf.minute);
  WriteMemory(linear + 3, 0);
}

int32_t ReadRedBook(uint32_t linear) {
  // Reverses WriteRedBook: minute at +2, second at +1, frame at +0, and the lead is taken back
  // off.
  return ReadMemory(linear + 2) * 4500 + ReadMemory(linear + 1) * 75 + ReadMemory(linear) - kRedBookLead;
}

uint16_t Failed(uint8_t code) { return kRequestError | code; }

// The track that holds a sector: the last one starting at or before it.
int TrackAt(host::CdDisc& disc, int32_t sector) {
  // The search starts at the first track, so a sector before every track start is reported as the
  // first track.
  int track = disc.FirstTrack();
  for (int t = disc.FirstTrack(); t <= disc.LastTrack(); t++)
    if (disc.TrackStart(t) <= sector) track = t;
  return track;
}

// Bit 0x40 marks a data track. Audio and data tracks both carry 1 in the low nibble.
uint8_t ControlOf(host::CdDisc& disc, int track) { return disc.TrackIsAudio(track) ? 0x01 : 0x41; }

uint16_t IoctlInput(CdDrive& drive, uint32_t header) {
  // The request header holds the control block's far pointer at +14 (offset) and +16 (segment) and
  // the block's length at +18. The block's first byte picks the control code.
  uint16_t offset = ReadMemoryWord(header + 14), segment = ReadMemoryWord(header + 16);
  uint16_t length = ReadMemoryWord(header + 18);
  uint32_t block = LinearAddress(segment, offset);
  auto at = [&](uint16_t i) { return Linear(segment, offset, i); };
  host::CdDisc& disc = drive.Disc();
  uint64_t now = NowMicros();
  switch (ReadMemory(block)) {
    case kCdAudioDiskInfo:
      // Each block's length is checked against the full reply size before any byte of it is
      // written.
      if (length < 7) return Failed(kCdGeneralFailure);
      WriteMemory(at(1), uint8_t(disc.FirstTrack()));
      WriteMemory(at(2), uint8_t(disc.LastTrack()));
      WriteRedBook(at(3), disc.LeadOut());
      return 0;
    case kCdAudioTrackInfo: {
      if (length < 7) return Failed(kCdGeneralFailure);
      int track = ReadMemory(at(1));
      // A negative TrackStart is taken to mean the disc has no such track.
      if (disc.TrackStart(track) < 0) return Failed(kCdSectorNotFound);
      WriteRedBook(at(2), disc.TrackStart(track));
      WriteMemory(at(6), ControlOf(disc, track));
      return 0;
    }
    case kCdQChannelInfo: {
      if (length < 11) return Failed(kCdGeneralFailure);
      // The position is read from the drive at this moment. The track number is BCD and the index
      // fixed at 1. The in-track time and the whole-disc time are both binary minute, second and
      // frame, and only the disc time includes the lead.
      int32_t position = drive.Position(now);
      int track = TrackAt(disc, position);
      int32_t inTrack = position - disc.TrackStart(track);
      Msf disk = ToMsf(position);
      WriteMemory(at(1), ControlOf(disc, track));
      WriteMemory(at(2), Bcd(track));
      WriteMemory(at(3), Bcd(1));
      WriteMemory(at(4), uint8_t(inTrack / 4500));
      WriteMemory(at(5), uint8_t(inTrack % 4500 / 75));
      WriteMemory(at(6), uint8_t(inTrack % 75));
      WriteMemory(at(7), 0);
      WriteMemory(at(8), disk.minute);
      WriteMemory(at(9), disk.second);
      WriteMemory(at(10), disk.frame);
      return 0;
    }
    case kCdAudioStatus: {
      if (length < 11) return Failed(kCdGeneralFailure);
      // A LastPlayEnd of 0 is taken to mean nothing has played yet, and both addresses are then
      // written as zero.
      bool never = drive.LastPlayEnd() == 0;
      // The word at +1 is 1 while the drive is paused, else 0.
      WriteMemoryWord(at(1), drive.Paused() ? 1 : 0);
      WriteRedBook(at(3), drive.LastPlayStart(), never);
      WriteRedBook(at(7), drive.LastPlayEnd(), never);
      return 0;
    }
    default:
      return Failed(kCdUnknownCommand);
  }
}

uint16_t PlayAudio(CdDrive& drive, uint32_t header) {
  // The addressing mode is at +13: 0 is High Sierra (a plain sector number) and 1 is Red Book. The
  // start at +14 and the sector count at +18 are 32-bit.
  uint8_t mode = ReadMemory(header + 13);
  if (mode > 1) return Failed(kCdGeneralFailure);
  int32_t start = mode == 1 ? ReadRedBook(header + 14) : int32_t(ReadLong(header + 14));
  uint32_t count = ReadLong(header + 18);
  // A zero count succeeds without touching the drive.
  if (count == 0) return 0;
  return drive.Play(start, count, NowMicros()) ? 0 : Failed(kCdSectorNotFound);
}

uint16_t CarryOut(CdDrive& drive, uint32_t header) {
  uint64_t now = NowMicros();
  // The command code is the byte at +2 of the request header.
  switch (ReadMemory(header + 2)) {
    case kCdIoctlInput: return IoctlInput(drive, header);
    case kCdPlayAudio: return PlayAudio(drive, header);
    case kCdStopAudio: drive.Stop(now); return 0;
    case kCdResumeAudio: return drive.Resume(now) ? 0 : Failed(kCdGeneralFailure);
    default: return Failed(kCdUnknownCommand);
  }
}

void MultiplexRoutine() {
  PcMachine& m = Machine();
  Mscdex& mscdex = m.mscdex;
  CpuRegisters& r = m.interrupts.registers;
  // Functions outside AH 15h, and every call when no drive was installed, chain to the saved
  // vector with the registers as they are.
  if (r.ax >> 8 != 0x15 || !mscdex.drive) {
    CallRoutineAt(mscdex.previous, r);
    return;
  }
  switch (r.ax) {
    case 0x1500:
      r.bx = 1;
      r.cx = mscdex.driveNumber;
      break;
    case 0x1501: {
      uint32_t list = LinearAddress(r.es, r.bx);
      WriteMemory(list, 0);
      WriteMemoryWord(list + 1, kDeviceHeaderOffset);
      WriteMemoryWord(list + 3, kMscdexSegment);
      break;
    }
    case 0x150B:
      // 0x5AD8 marks the CD-ROM drive; BX is ADADh in both cases.
      r.ax = r.cx == mscdex.driveNumber ? 0x5AD8 : 0;
      r.bx = 0xADAD;
      break;
    case 0x150C:
      r.bx = kVersion;
      break;
    case 0x1510: {
      if (r.cx != mscdex.driveNumber) {
        r.carry = true;
        r.ax = kInvalidDrive;
        break;
      }
      r.carry = false;
      uint32_t header = LinearAddress(r.es, r.bx);
      // Done is set even on an error. Busy is added when the drive is still playing after the
      // request, e.g. right after a successful play.
      uint16_t status = CarryOut(*mscdex.drive, header) | kRequestDone;
      if (mscdex.drive->Playing(NowMicros())) status |= kRequestBusy;
      // The status word goes to +3 of the request header.
      WriteMemoryWord(header + 3, status);
      break;
    }
    default:
      r.carry = true;
      r.ax = 1;  // invalid function
      break;
  }
}

// The CD-ROM device driver's header: no next driver, a character device with IOCTL, no
// strategy or interrupt entry a program could call (requests come through 1510h), its name,
// the drive letter MSCDEX gave it, one subunit.
void WriteDeviceHeader(Memory& memory, uint8_t driveNumber) {
  uint8_t* header = &memory.bytes[LinearAddress(kMscdexSegment, kDeviceHeaderOffset)];
  // Bytes 0-3 are FFFFFFFF, ending the driver chain; bytes 4-5 hold the attribute word C800h,
  // little-endian; bytes 6-9 zero the strategy and interrupt offsets. The eight-character name
  // follows at 10, then two zero bytes, the drive letter as 1 = A, and the subunit count.
  const uint8_t fixed[10] = {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0xC8, 0x00, 0x00, 0x00, 0x00};
  std::memcpy(header, fixed, sizeof fixed);
  std::memcpy(header + 10, "TONMCD01", 8);
  header[18] = header[19] = 0;
  header[20] = uint8_t(driveNumber + 1);
  header[21] = 1;
}

}  // namespace

void InstallMscdex(Mscdex& mscdex, CdDrive& drive, uint8_t driveNumber, Interrupts& interrupts,
                   Memory& memory) {
  mscdex.drive = &drive;
  mscdex.driveNumber = driveNumber;
  WriteDeviceHeader(memory, driveNumber);
  // InstallVector returns the vector that 2Fh held before, and MultiplexRoutine chains to it.
  mscdex.previous = InstallVector(interrupts, memory, kMultiplex, MultiplexRoutine);
}

}  // namespace pc
