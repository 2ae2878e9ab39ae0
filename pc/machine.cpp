/*
 * Builds a PcMachine and tracks which machine is current. The constructor wires the fixed devices
 * to their ports and takes the card's resources from explicit jumpers or from the DOS environment.
 * It fills the BIOS vectors before DOS, the CD drive and the card are set up. Machine() returns
 * the machine set by the innermost MachineScope; each scope restores the previous machine when it
 * ends, so scopes nest.
 */
#include "pc/machine.h"

#include <algorithm>
#include <stdexcept>

#include "host/process.h"

namespace pc {
namespace {
PcMachine* current = nullptr;

// With no card nothing is attached. Every card gets the DSP at base+6 to base+F and the FM chip at
// base+8 and base+9; only the SbPro and Sb16 also get the mixer chip at base+4 and base+5.
void AttachCard(PcMachine& m) {
  if (m.cardKind == CardKind::None) return;
  uint16_t base = m.cardResources.port;
  m.dsp.kind = m.cardKind;
  m.dsp.resources = m.cardResources;
  m.dsp.pic = &m.pic;
  m.dsp.dma = &m.dma;
  // Without an audio output, the DSP always reports that sound is carried.
  m.dsp.hasSound = [&m] { return !m.audioOutput || m.audioOutput->CarriesSound(m.frontend->NowMicros()); };
  m.dsp.directInput = [&m] {
    uint64_t now = m.frontend->NowMicros();
    // The input catches up to the present before the read, so the sample read directly reflects
    // the current time and the selected source.
    m.cardInput.CatchUp(now, m.cardDriver.Selection());
    return m.cardInput.DirectRead(now, m.cardDriver.Settings().stereo);
  };
  AttachDevice(m.ports, uint16_t(base + 0x06), uint16_t(base + 0x0F), &m.dsp);
  m.audio.Attach(&m.cardDriver.Voice(), MixerInput::Voice);
  m.fm.basePort = base;
  m.fm.opl3 = m.cardKind == CardKind::Sb16;
  m.fm.synth = &m.fmSynth;
  m.audio.Attach(&m.fmSynth, MixerInput::Fm);
  AttachDevice(m.ports, uint16_t(base + 0x08), uint16_t(base + 0x09), &m.fm);
  m.fmKit.basePort = base;
  if (m.cardKind == CardKind::SbPro || m.cardKind == CardKind::Sb16) {
    m.mixerChip.kind = m.cardKind;
    m.mixerChip.basePort = base;
    m.mixerChip.audio = &m.audio;
    // The drive's audio cable goes to the mixer chip's CD input.
    if (m.cdDrive) m.audio.Attach(m.cdDrive.get(), MixerInput::Cd);
    m.mixerChip.Reset();
    AttachDevice(m.ports, uint16_t(base + 0x04), uint16_t(base + 0x05), &m.mixerChip);
  }
}

// MSCDEX gives the drive the first letter after the mapped ones.
void AttachCdDrive(PcMachine& m, std::shared_ptr<host::CdDisc> disc) {
  m.cdDrive = std::make_unique<CdDrive>(std::move(disc));
  m.cdInput = m.cdDrive.get();
  // letter is zero-based; it starts at 3 and becomes one past the highest mapped drive, so with
  // drives at indices 0 and 4 it is 5, clamped to 25.
  int letter = 3;
  for (int d = 0; d < 26; d++)
    if (!m.dos.driveRoots[size_t(d)].empty()) letter = d + 1;
  InstallMscdex(m.mscdex, *m.cdDrive, uint8_t(std::min(letter, 25)), m.interrupts, m.memory);
}

}  // namespace

PcMachine::PcMachine(const MachineSetup& setup) : frontend(setup.frontend), cardKind(setup.card) {
  if (!frontend) throw std::invalid_argument("a machine needs a front end");
  pit.speaker = &audio;
  fmKit.ports = &ports;
  AttachDevice(ports, 0x40, 0x43, &pit);
  AttachDevice(ports, 0x61, 0x61, &pit);
  AttachDevice(ports, 0x20, 0x21, &pic);
  AttachDevice(ports, 0xA0, 0xA1, &pic);
  dma.memory = &memory;
  AttachDevice(ports, 0x00, 0x0F, &dma);
  AttachDevice(ports, 0x81, 0x83, &dma);
  AttachDevice(ports, 0x87, 0x87, &dma);
  DosSetup dosSetup{setup.drives, setup.startDirectory, setup.environment, setup.programPath};
  if (setup.useHostEnvironment) dosSetup.environment = host::Environment();
  // Explicit jumpers win; otherwise the environment decides, read after useHostEnvironment may
  // have replaced it.
  cardResources = setup.cardJumpers ? *setup.cardJumpers : CardResourcesFromEnvironment(dosSetup.environment);
  busyLine.line = setup.busyIrq;
  // InstallBiosVectors rewrites all 256 entries, so it has to run before any later install puts
  // its own routine into the table.
  InstallBiosVectors(interrupts, memory);
  DosInitialise(dos, memory, dosSetup);
  if (setup.cdDisc) AttachCdDrive(*this, setup.cdDisc);
  AttachCard(*this);
  if (cardKind == CardKind::ProAudioSpectrum) {
    proAudioSpectrum.audio = &audio;
    proAudioSpectrum.ApplyLevels();
    dos.devices["MVPROAS"] = &proAudioSpectrum;
  }
}

PcMachine::~PcMachine() = default;

PcMachine& Machine() {
  // Throws when no MachineScope is active.
  if (!current) throw std::logic_error("no machine is current");
  return *current;
}

bool HasMachine() { return current != nullptr; }

// The previous machine is saved so that the destructor can restore it.
MachineScope::MachineScope(PcMachine& machine) : previous_(current) { current = &machine; }
MachineScope::~MachineScope() { current = previous_; }

uint64_t NowMicros() { return Machine().frontend->NowMicros(); }

}  // namespace pc
