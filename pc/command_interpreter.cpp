/*
 * Splits a command line into argument words, splicing the host form of a marked DOS path in as
 * part of a single word, then runs them as a child process in the host folder of the current DOS
 * directory and polls until it ends. The wait drains the keyboard each round; Esc or a newly
 * arrived close request sends one interrupt and, after a grace period, kills the child.
 */
#include "pc/command_interpreter.h"

#include "host/child_process.h"
#include "pc/dos.h"
#include "pc/dos_paths.h"
#include "pc/keyboard.h"
#include "pc/machine.h"

namespace pc {
namespace {

constexpr uint16_t kEscCode = 27;
// How often the wait looks at the child and the keyboard.
constexpr uint32_t kChildPollMicros = 10000;
// How long a program asked to end may take before it is killed.
constexpr uint64_t kStopGraceMicros = 2000000;

}  // namespace

std::vector<std::string> CommandWords(const CommandLine& line, std::string* problem) {
  const std::string& text = line.text;
  size_t pathEnd = line.pathStart + line.pathLength;
  // A path that does not lie wholly inside the text is ignored and the line splits as plain text.
  bool marked = line.pathLength > 0 && pathEnd <= text.size();
  std::string hostPath;
  if (marked) {
    hostPath = DosToHostPath(text.substr(line.pathStart, line.pathLength));
    if (hostPath.empty()) {
      if (problem) *problem = "no folder for " + text.substr(line.pathStart, line.pathLength);
      return {};
    }
  }
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  for (size_t i = 0; i < text.size(); i++) {
    // The path joins whatever word it touches: in "/o:C:\MY FILE" with the path marked, "/o:" and
    // the host path form one word, blanks included; the loop's increment then moves past the path.
    if (marked && i == line.pathStart) {
      word += hostPath;
      inWord = true;
      i = pathEnd - 1;
    } else if (text[i] == ' ') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += text[i];
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

CommandOutcome RunCommand(const CommandLine& line, const std::string& outputFile) {
  CommandOutcome outcome;
  std::vector<std::string> words = CommandWords(line, &outcome.problem);
  if (words.empty()) {
    if (outcome.problem.empty()) outcome.problem = "no program named";
    return outcome;
  }
  outcome.program = words[0];

  // The program reads the files as they stand: what the handles hold goes out first.
  DosDiskReset();
  Dos& dos = CurrentDos();
  std::string folder = HostFolder(dos, dos.currentDrive, dos.currentDirectories[size_t(dos.currentDrive)]);
  host::ChildProcess child;
  // A failed start leaves the outcome NotStarted with Start's reason.
  if (!child.Start(words, folder, DosToHostPath(outputFile), &outcome.problem)) return outcome;

  outcome.end = CommandEnd::Finished;
  PcMachine& machine = Machine();
  // Only a close request made after the start stops the program; one already pending is not
  // counted.
  bool closeAlreadyAsked = machine.closeRequested;
  uint64_t killAt = 0;
  while (!child.WaitEnded(kChildPollMicros)) {
    bool stop = false;
    // Every waiting key is read each round, so keys other than Esc are dropped.
    for (uint16_t key = ReadKeyCode(); key != 0; key = ReadKeyCode()) stop = stop || key == kEscCode;
    if (!closeAlreadyAsked && machine.closeRequested) stop = true;
    // killAt marks that the interrupt was sent, so it goes out once and the grace period is not
    // restarted.
    if (stop && killAt == 0) {
      child.Interrupt();
      outcome.end = CommandEnd::Stopped;
      killAt = NowMicros() + kStopGraceMicros;
    }
    // The kill is repeated each round until the wait sees the child end.
    if (killAt != 0 && NowMicros() >= killAt) child.Kill();
  }
  return outcome;
}

}  // namespace pc
