// The editor's entry: picks the host back ends from the command line, builds the PC and runs
// the program on it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "host/audio.h"
#include "host/cd_disc.h"
#include "host/process.h"
#include "host/script_frontend.h"
#include "host/sdl_frontend.h"
#include "host/wav_file.h"
#include "kit/kit_state.h"
#include "pc/dos.h"
#include "pc/host_sound_inputs.h"
#include "pc/machine.h"
#include "records/program_state.h"
#include "startup/initialise.h"
#include "startup/program.h"
#include "startup/run_options.h"
#include "ui/program_exit.h"
#include "util/program_directory.h"

namespace {

constexpr const char* kTitle = "Tonmeld";

// Reads the whole script as bytes. "-" takes it from standard input and reports success there; for
// a file, a failed open or a hard read error gives false.
bool ReadScript(const std::string& path, std::string& text) {
  if (path == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), {});
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

// Builds the window front end, or in a headless run the script front end, and returns null after
// printing why on failure. *script is set only in the headless case, so main can ask
// script->Failed() at the end. Without a --script path the text stays empty and an empty script is
// parsed.
std::unique_ptr<host::Frontend> MakeFrontend(const RunOptions& options, host::ScriptFrontend** script) {
  std::string error;
  if (!options.headless) {
    auto window = host::OpenSdlFrontend(kTitle, &error);
    if (!window) std::fprintf(stderr, "tonmeld: cannot open a window: %s (try --headless)\n", error.c_str());
    return window;
  }
  std::string text;
  if (!options.scriptPath.empty() && !ReadScript(options.scriptPath, text)) {
    std::fprintf(stderr, "tonmeld: cannot read the script %s\n", options.scriptPath.c_str());
    return nullptr;
  }
  std::vector<host::ScriptLine> lines;
  if (!host::ParseScript(text, lines, &error)) {
    std::fprintf(stderr, "tonmeld: script %s %s\n", options.scriptPath.c_str(), error.c_str());
    return nullptr;
  }
  auto frontend = std::make_unique<host::ScriptFrontend>(options.scriptPath, std::move(lines));
  *script = frontend.get();
  return frontend;
}

// Headless runs get the clocked output and windowed runs the host's audio device. Both receive the
// --audio-out path, which may be empty.
std::unique_ptr<host::AudioOutput> MakeAudio(const RunOptions& options, pc::PcMachine& machine) {
  std::string error;
  auto output = options.headless
                    ? host::OpenClockedAudio(machine.audio, options.audioOutPath, &error)
                    : host::OpenAudioDevice(machine.audio, options.audioOutPath, &error);
  if (!output) std::fprintf(stderr, "tonmeld: %s\n", error.c_str());
  return output;
}

}  // namespace

int main(int argc, char** argv) {
  RunOptions options;
  std::string error;
  // Status 2 marks a bad command line or environment setting, 1 a start-up failure once the
  // machine is built, and 0 --help or --version.
  if (!ParseRunOptions(argc, argv, options, &error)) {
    std::fprintf(stderr, "tonmeld: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(RunOptionsHelp().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s\n", VersionText().c_str());
    return 0;
  }
  // What the microphone and line sockets hear: the file, or the host's capture device in a
  // window (TONMELD_CAPTURE names one that is not the default).
  std::unique_ptr<pc::SoundInput> lineInput;
  // An --audio-in file takes precedence over the capture device. A headless run without one leaves
  // lineInput null.
  if (!options.audioInPath.empty()) {
    host::WavSound sound;
    auto file = std::make_unique<pc::FileSoundInput>();
    // A failed ReadWav fills error; a failed Load leaves it empty, hence the fallback text.
    if (!host::ReadWav(options.audioInPath, sound, &error) || !file->Load(sound)) {
      std::fprintf(stderr, "tonmeld: --audio-in %s\n", error.empty() ? "cannot be converted" : error.c_str());
      return 2;
    }
    lineInput = std::move(file);
  } else if (!options.headless) {
    const char* device = std::getenv("TONMELD_CAPTURE");
    lineInput = std::make_unique<pc::CaptureInput>(device ? device : "");
  }

  pc::CardChoice card;
  // Without TONMELD_CARD the default-constructed CardChoice is used.
  if (const char* text = std::getenv("TONMELD_CARD")) {
    std::optional<pc::CardChoice> choice = pc::CardChoiceNamed(text);
    if (!choice) {
      std::fprintf(stderr,
                   "tonmeld: cannot start: TONMELD_CARD is %s, not one of none, sb1, sb2, sbpro, sb16, pas, "
                   "followed by the jumpers A210 to A260, I2 to I15, D0 to D3 if any\n",
                   text);
      return 2;
    }
    card = *choice;
  }
  std::optional<int> busyIrq;
  if (const char* text = std::getenv("TONMELD_BUSY_IRQ")) {
    busyIrq = pc::BusyIrqNamed(text);
    if (!busyIrq) {
      std::fprintf(stderr, "tonmeld: cannot start: TONMELD_BUSY_IRQ is %s, not an interrupt line from 2 to 15\n", text);
      return 2;
    }
  }

  // The CD-ROM drive holds the image TONMELD_CD names (empty: the PC has no drive), or else
  // the disc in the host's own drive; a headless run never looks at the host's drive.
  std::shared_ptr<host::CdDisc> cdDisc;
  if (const char* source = std::getenv("TONMELD_CD")) {
    std::string error;
    // An empty TONMELD_CD means no drive: cdDisc stays null, the host drive is not opened and no
    // error is reported.
    if (*source && !(cdDisc = host::CdDisc::Open(source, &error))) {
      std::fprintf(stderr, "tonmeld: cannot start: TONMELD_CD: %s\n", error.c_str());
      return 2;
    }
  } else if (!options.headless) {
    cdDisc = host::CdDisc::OpenFirstDrive();
  }

  host::CatchCloseSignals();
  host::ScriptFrontend* script = nullptr;
  std::unique_ptr<host::Frontend> frontend = MakeFrontend(options, &script);
  if (!frontend) return 2;

  pc::MachineSetup setup;
  setup.frontend = frontend.get();
  if (const char* drives = std::getenv("TONMELD_DRIVES")) setup.drives = drives;
  setup.card = card.kind;
  setup.cardJumpers = card.jumpers;
  setup.busyIrq = busyIrq;
  setup.cdDisc = cdDisc;
  setup.startDirectory = host::CurrentDirectory();
  setup.programPath = host::ExecutablePath();
  int status = 0;
  // The machine, its scope and the later scopes live in this block, so they are torn down before
  // main returns the status that the ProgramEnd carried out.
  try {
    pc::PcMachine machine(setup);
    pc::MachineScope scope(machine);
    // The program reaches its own files (the icons) through a drive over its folder, and
    // an installed one over its data folder too.
    if (pc::HostToDosPath(setup.programPath).empty()) {
      std::fprintf(stderr, "tonmeld: cannot start: no drive of TONMELD_DRIVES holds the program's folder %s\n",
                   std::filesystem::path(setup.programPath).parent_path().c_str());
      return 1;
    }
    if (DataDirectory().empty()) {
      std::fprintf(stderr, "tonmeld: cannot start: no drive of TONMELD_DRIVES holds the program's data folder\n");
      return 1;
    }
    std::vector<std::string> dropped;
    // The command tail is built from the same drives. Dropped words are reported, and the run goes
    // on without them.
    std::string commandTail = DosCommandTail(options.commandWords, dropped);
    for (const std::string& word : dropped) {
      std::fprintf(stderr,
                   "tonmeld: %s is not opened: no drive of TONMELD_DRIVES holds it, or DOS cannot name it "
                   "(a name holds one of \":<>|*? or a control character)\n",
                   word.c_str());
    }
    std::unique_ptr<host::AudioOutput> audio = MakeAudio(options, machine);
    if (!audio) return 2;
    // The machine only borrows the output and the line input; both are owned here in main.
    machine.audioOutput = audio.get();
    machine.lineInput = lineInput.get();
    kit::KitState kitState;
    kit::KitScope kitScope(kitState);
    ProgramState programState;
    ProgramScope programScope(programState);
    // A close request from the window is handed to AnswerCloseRequest instead of ending the run
    // directly.
    machine.onClose = [] { AnswerCloseRequest(); };
    try {
      RunProgram(commandTail);
    } catch (const ProgramEnd& end) {
      status = end.status;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tonmeld: %s\n", e.what());
    return 1;
  }
  // A failed script turns an otherwise clean exit into status 2; a non-zero status from the
  // program is kept as it is.
  if (script && script->Failed() && status == 0) status = 2;
  return status;
}
