#pragma once
// Calls into the loaded card driver (its entry at the driver segment, Blaster().driverSegment):
// the function number in BX, the arguments in AX, DX and CX, the result in AX. Without a
// loaded driver every call answers kDriverNotLoaded and does nothing.
#include <cstdint>

constexpr int16_t kDriverNotLoaded = -1;

// Start: functions 1 (base port), 2 (IRQ), 19 (DMA channel), 3 (start value), 5 (the
// address of Blaster().driverStatus). 0 = ready.
int16_t DriverStart(int16_t startValue);
void DriverEnd();                       // function 9
void DriverSpeaker(int16_t on);         // function 4: 1 on, 0 off
int16_t DriverPlayFile(int16_t handle); // function 6: 0 = started
int16_t DriverRecordFile(int16_t handle, uint16_t rate);  // function 7: 0 = started
void DriverStop();                      // function 8
void DriverRecordSource(int16_t source);   // function 17: 0 microphone, 1 CD, 3 line
void DriverRecordChannels(int16_t stereo); // function 16: 0 mono, 1 stereo
void DriverFilterBypass(int16_t bypassed); // function 22 with AX 0: CX 1 bypassed, 0 in use
void DriverFilterChoice(int16_t high);     // function 18: 0 low, 1 high
// The driver's status word: nonzero while a play or record runs.
uint16_t DriverStatus();
