/*
 * Turns the host's argv into RunOptions and holds the --help text. Options are matched exactly,
 * and any other word starting with "--" is refused. Every remaining word, "/I" and file names
 * included, is kept in order as a command word for the program itself. The parse stops at the
 * first error, so the options may be left partly filled.
 */
#include "startup/run_options.h"

bool ParseRunOptions(int argc, char** argv, RunOptions& options, std::string* error) {
  // Resets every field first, so a reused RunOptions carries nothing over from an earlier parse.
  options = RunOptions{};
  // Takes the next argument as the option's file name and moves i past it. A missing or empty next
  // argument fails with the option's name in the message: "--audio-out" as the last word gives
  // "--audio-out needs a file name". With a null error pointer only false comes back.
  auto value = [&](int& i, std::string& into) {
    if (i + 1 >= argc || argv[i + 1][0] == '\0') {
      if (error) *error = std::string(argv[i]) + " needs a file name";
      return false;
    }
    into = argv[++i];
    return true;
  };
  // i starts at 1 to skip the program's own name.
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--script") {
      if (!value(i, options.scriptPath)) return false;
      // --script always makes the run headless, whether it comes before or after --headless.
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
      // Words are kept whole, so a file name with blanks stays one entry.
      options.commandWords.push_back(arg);
    }
  }
  return true;
}

// A plain literal: the option list here has to be kept in step with the branches of
// ParseRunOptions by hand.
std::string RunOptionsHelp() {
  return "Usage: tonmeld [OPTIONS] [SOUNDFILE] [/I]\n"
         "\n"
         "Tonmeld, a sound editor for Creative Voice (VOC) files and the other 8-bit sound\n"
         "formats of DOS sound cards. SOUNDFILE (a Linux path, or a DOS one such as\n"
         "C:\\SOUNDS\\TAKE.VOC) is opened at once; /I skips the sound card.\n"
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
         "Script lines:\n"
         "  wait MS             let MS milliseconds of the PC's time pass\n"
         "  key NAME            press a key: a letter or digit, enter, esc, space, tab,\n"
         "                      backspace, left, right, up, down, home, end, pgup, pgdn,\n"
         "                      ins, del, f1 to f12, each with ctrl+, alt+ or shift+\n"
         "                      before it if wanted\n"
         "  type TEXT           type the rest of the line\n"
         "  move X Y            move the mouse to pixel X (0-639), Y (0-349)\n"
         "  click X Y [right]   click the left (or right) button there\n"
         "  down X Y [right]    press a button there and hold it\n"
         "  up X Y [right]      let it go there\n"
         "  clickcell COL ROW [right]\n"
         "                      click the middle of text cell COL (1-80), ROW (1-25)\n"
         "  shift on|off        hold or let go the Shift key\n"
         "  screenshot FILE.png\n"
         "                      the screen as a PNG picture\n"
         "  screenshot-shown FILE.png\n"
         "                      the same with the mouse pointer, as the window shows it\n"
         "  dump-text FILE      the screen's text cells, one line a row\n"
         "  close               the window's close box\n"
         "  quit                close the program with no one there to answer (so does\n"
         "                      the script's end)\n"
         "  # ...               a comment\n"
         "\n"
         "Environment:\n"
         "  TONMELD_DRIVES      maps DOS drives to folders, e.g. C=/,D=/home/me/sounds\n"
         "                      (C: is the root of the file system without it)\n"
         "  TONMELD_CARD        the sound card: none, sb1, sb2, sbpro, sb16 (the default)\n"
         "                      or pas, at the port, interrupt and DMA channel that\n"
         "                      BLASTER gives (A220 I5 D1 without it), or jumpered as the\n"
         "                      words after the kind say, e.g. \"sbpro A240 I7 D3\"\n"
         "  TONMELD_BUSY_IRQ    an interrupt line (2 to 15) that another device drives\n"
         "  TONMELD_CAPTURE     the capture device recorded from (the default one without\n"
         "                      it)\n"
         "  TONMELD_CD          the disc in the CD-ROM drive: a CUE/BIN or TOC image, or\n"
         "                      a drive's device (empty: no drive); without it the host's\n"
         "                      own drive, in a window\n"
         "  BLASTER, TMPORT     what the program itself reads of the card\n";
}
