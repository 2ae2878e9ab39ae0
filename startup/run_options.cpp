#include "startup/run_options.h"

bool ParseRunOptions(int argc, char** argv, RunOptions& options, std::string* error) {
  options = RunOptions{};
  auto value = [&](int& i, std::string& into) {
    if (i + 1 >= argc || argv[i + 1][0] == '\0') {
      if (error) *error = std::string(argv[i]) + " needs a file name";
      return false;
    }
    into = argv[++i];
    return true;
  };
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--script") {
      if (!value(i, options.scriptPath)) return false;
      options.headless = true;
    } else if (arg == "--audio-out") {
      if (!value(i, options.audioOutPath)) return false;
    } else if (arg == "--audio-in") {
      if (!value(i, options.audioInPath)) return false;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg.rfind("--", 0) == 0) {
      if (error) *error = "unknown option " + arg + " (see --help)";
      return false;
    } else {
      options.commandWords.push_back(arg);
    }
  }
  return true;
}

std::string RunOptionsHelp() {
  return "Usage: tonmeld [OPTIONS] [SOUNDFILE] [/I]\n"
         "\n"
         "Tonmeld, a sound editor. SOUNDFILE is opened at once; /I skips the sound card.\n"
         "\n"
         "Options:\n"
         "  --headless          run without a window, on a virtual clock\n"
         "  --script FILE       drive a headless run from FILE (- for standard input)\n"
         "  --audio-out FILE    write everything the speakers sound to a WAV file\n"
         "  --audio-in FILE     what the microphone and line inputs hear (a WAV file, from\n"
         "                      the moment the card first listens)\n"
         "  --help              show this text\n"
         "  --version           show the version\n"
         "\n"
         "Script lines: wait MS | key NAME | type TEXT | move X Y | click X Y [right] |\n"
         "  down X Y [right] | up X Y [right] | clickcell COL ROW [right] |\n"
         "  shift on|off | screenshot FILE.png | screenshot-shown FILE.png (with the mouse\n"
         "  pointer, as the window shows it) | dump-text FILE | close | quit\n"
         "  (# starts a comment). close is the window's close box; quit, and the script's\n"
         "  end, close the program with no one there to answer.\n"
         "Key names: a letter or digit, enter, esc, space, tab, backspace, left, right, up,\n"
         "  down, home, end, pgup, pgdn, ins, del, f1 to f12; prefixes ctrl+, alt+, shift+.\n"
         "\n"
         "Environment: TONMELD_DRIVES maps DOS drives to folders, e.g. C=/,D=/home/me/sounds\n"
         "  TONMELD_CARD is the sound card: none, sb1, sb2, sbpro, sb16 (the default) or pas,\n"
         "  at the port, interrupt and DMA channel that BLASTER gives (A220 I5 D1 without it),\n"
         "  or jumpered as the words after the kind say, e.g. \"sbpro A240 I7 D3\"\n"
         "  TONMELD_BUSY_IRQ is an interrupt line (2 to 15) that another device drives\n"
         "  TONMELD_CAPTURE names the capture device recorded from (the default one without it)\n"
         "  TONMELD_CD is the disc in the CD-ROM drive: a CUE/BIN or TOC image, or a drive's\n"
         "  device (empty: no drive); without it the host's own drive, in a window\n"
         "  BLASTER and TMPORT are what the program itself reads of the card\n";
}
