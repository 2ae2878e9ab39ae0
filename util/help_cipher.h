#pragma once
// The help file's cipher: a stream of XOR bytes from a 15-character key text used byte by
// byte in turn, each key byte increased by an addend (modulo 256) before every use and
// keeping the increase, so that each pass through the key gives other bytes. The same call
// enciphers and deciphers; the viewer and the build step that writes "TONMELD.HLP" share it.
#include <string>

void HelpCipher(std::string& text);
