/*
 * Turns the path given for an operation's other sound into a name the DOS machine can open inside
 * the scratch folder. The file must exist as a regular file. A VOC file, known by its name, is
 * used as it is or flattened into kImportFile; any other kind is imported into kImportFile. Every
 * failure prints through the session and returns "".
 */
#include "tool/other_sound.h"

#include <filesystem>
#include <optional>

#include "pc/dos_paths.h"
#include "soundfile/flatten.h"
#include "soundfile/import.h"
#include "soundfile/work_files.h"
#include "util/text.h"

std::string OtherSoundForTool(ToolSession& session, const std::string& given) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path host = fs::absolute(given, error).lexically_normal();
  if (error || !fs::is_regular_file(host, error)) {
    session.Fail(given + ": no such sound file");
    return "";
  }
  std::string dos = session.DosPathOf(host.string(), "OTHER");
  if (dos.empty()) {
    session.Fail(given + ": cannot be reached through the scratch folder");
    return "";
  }
  dos = pc::DosUpper(dos);
  // The kind is told by the upper-cased name only, not by the file's contents.
  if (EndsWith(dos, ".VOC")) {
    // Several blocks or a new-format lead come to one lead first, as the editor does.
    switch (OneLeadCopy(dos, kImportFile, session.Bar())) {
      case FlattenResult::Converted: return kImportFile;
      case FlattenResult::WriteFailed: session.Fail("cannot write the work file for " + given); return "";
      // Any result other than Converted or WriteFailed uses the file as it stands.
      default: return dos;
    }
  }

  ImportQuestions questions;
  // No one can be asked during a command-line run, so each question prints why and refuses.
  questions.sndRate = [&]() -> std::optional<int32_t> {
    session.Fail(given + ": a raw .SND file needs its rate: convert it with 'tonmeld-tool import' first");
    return std::nullopt;
  };
  questions.modSample = [&](const std::string&, const std::string&) {
    session.Fail(given + ": take a sample of the module with 'tonmeld-tool import' first");
    return false;
  };
  ImportOutcome outcome = ImportFile(dos, kImportFile, questions, session.Bar());
  if (outcome.status == ImportStatus::Imported) return kImportFile;
  if (outcome.status == ImportStatus::Refused) session.Fail(given + ": " + TrimText(outcome.notice));
  // A status other than Imported or Refused returns "" with no message of its own here.
  return "";
}
