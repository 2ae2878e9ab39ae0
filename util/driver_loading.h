#pragma once
// The calls that bring a driver file into DOS memory: find it, open it, take memory for it,
// read it in 16 KB pieces, close it.
#include <cstdint>
#include <string>

// True when a DOS search for the name (normal and archive files) finds a file.
bool FindFile(const std::string& name);
// A DOS handle opened read-only, or 0.
int16_t OpenForReading(const std::string& name);
// The segment of a new DOS memory block of `paragraphs` 16-byte paragraphs, or 0.
uint16_t AllocateParagraphs(uint16_t paragraphs);
// Reads `count` bytes to segment:offset, advancing all three as it goes; 1 when every byte
// arrived, else 0 (the count is then 0).
int16_t ReadToSegment(int16_t& handle, uint16_t& offset, uint16_t& segment, int32_t& count);
void CloseHandle(int16_t handle);
