#pragma once
// The note on the first title screen that no sound card was found.

// Unless the configuration file exists (the user has set the program up before), explains
// that playing, recording and the scope are off and waits for a key.
void NoCardNotice();
