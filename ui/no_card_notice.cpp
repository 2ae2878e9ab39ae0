/*
 * Shows a notice, only while no configuration file exists yet, that playing, recording and the
 * scope are unavailable, and holds it until a key is pressed.
 */
#include "ui/no_card_notice.h"

#include "pc/pump.h"
#include "ui/window_kit.h"
#include "util/player_config.h"

void NoCardNotice() {
  if (FileExists(ConfigurationFileToRead()) == 1) return;
  constexpr int kNoticeWindow = 4;
  constexpr int kText = 78;
  SelectFont(3);
  OpenWindow(18, 5, 62, 13, 18, kText, "SOUNDCARD NOT FOUND!", true, kNoticeWindow);
  HideWindowCursor(kNoticeWindow);
  PrintWindowText(kNoticeWindow, 3, 2, kText, "Tonmeld requires a Sound Blaster");
  PrintWindowText(kNoticeWindow, 3, 3, kText, "or a true compatible. You can still edit");
  PrintWindowText(kNoticeWindow, 3, 4, kText, "sound files, but the PLAY, RECORD and");
  PrintWindowText(kNoticeWindow, 3, 5, kText, "SCOPE options will be disabled.");
  PrintWindowText(kNoticeWindow, 8, 7, kText, "Press any key to continue...");
  while (ReadKey() == 0) pc::Pump();
  CloseWindow(kNoticeWindow);
}
