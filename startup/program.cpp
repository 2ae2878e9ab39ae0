/*
 * Wraps the start-up sequence in its error handlers and supplies the version text and the early
 * error line. RunProgram lets a ProgramEnd pass straight through to main, and turns an
 * out-of-memory failure or any other exception into HandleRunError with an error number.
 */
#include "startup/program.h"

#include <cstdio>
#include <new>

#include "records/program_state.h"
#include "startup/initialise.h"
#include "ui/program_exit.h"

namespace {

[[noreturn]] void HandleRunError(int errorNumber, const char* what) {
  ProgramState& p = Program();
  std::fprintf(stderr, "tonmeld: %s\n", what);
  // Once the abort handler is active the error goes to AbortProgram with the current file's name;
  // before that only the early line on stdout and status 1 follow.
  if (p.AbortHandlerActive) AbortProgram(p.CurrentFileName, errorNumber);
  std::printf("%s\n", EarlyErrorLine(errorNumber).c_str());
  std::fflush(stdout);
  EndProgram(1);
}

}  // namespace

std::string VersionText() {
  return std::string(kProgramTitle) + "\n" + "V " + "6" + ".2 " + kMakersNotice;
}

std::string EarlyErrorLine(int errorNumber) {
  if (errorNumber == kErrorOutOfMemory) return "Not Enough 640K Memory Free";
  return "Error  " + std::to_string(errorNumber) + "  Encountered.";
}

void RunProgram(const std::string& commandTail) {
  try {
    InitialiseProgram(commandTail);
  } catch (const ProgramEnd&) {
    throw;
  } catch (const std::bad_alloc& e) {
    HandleRunError(kErrorOutOfMemory, e.what());
  } catch (const std::exception& e) {
    HandleRunError(kErrorInternal, e.what());
  } catch (...) {
    HandleRunError(kErrorInternal, "an unknown error");
  }
}
