#pragma once
// The program's one contact with the sound card's hardware: the BLASTER variable, the DSP's
// reset and version, the card and FM-chip test, and the interrupt-line and DMA-channel
// tests through the 8259 and 8237. Its settings (Blaster()) live in the program's record.
#include <cstdint>

#include "records/program_state.h"

inline BlasterSettings& Blaster() { return Program().Blaster; }

// 0 = A, I and D read (T optional); 1 = no BLASTER variable; 2, 3, 4 = A, I, D missing or
// invalid. Settings read before an error stay stored.
int16_t ReadBlasterEnv();
void SetBasePort(uint16_t port);
// 0 = the DSP answered 0xAA after the reset pulse; 1 = no answer.
int16_t ResetDsp();
// major x 256 + minor; 0 when the DSP does not answer.
int16_t ReadDspVersion();
// 4 when the DSP answers command 0xE0, plus 2 when the FM chip passes the timer test.
int16_t DetectCard();
// The first IRQ of the card type's candidate list that passes TestIrq, else 0.
int16_t DetectIrq();
// The IRQ setting's number when the DSP's interrupt arrives on it and nothing else drives
// the line, else 0.
int16_t TestIrq();
// The DMA channel when a one-byte DSP input transfer arrived through it, else -1.
int16_t TestDma();
// FM register write with the index and data delays.
void FmWrite(uint8_t reg, uint8_t value);
// The driver's entry for the calls of card/driver_calls.h.
void SetDriverSegment(uint16_t segment);
