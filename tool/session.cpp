/*
 * Carries one editing command from its two file names to the written output, using a scratch
 * folder that a DOS machine works in. The constructor fixes absolute IN and OUT paths. Start
 * checks them, then makes the folder and the machine. OpenSound brings the input to a single lead,
 * and DeliverOutcome, DeliverWorkFile or DeliverInputCopy places the result at OUT. Progress
 * reports are also where a signal stops the work: StoppableProgress throws ToolInterrupted, which
 * RunToolSession turns into exit status 130.
 */
#include "tool/session.h"

#include <cstdio>
#include <filesystem>

#include "effects/framework.h"
#include "host/files.h"
#include "host/process.h"
#include "host/scratch_folder.h"
#include "pc/dos.h"
#include "pc/dos_paths.h"
#include "soundfile/flatten.h"
#include "soundfile/voc.h"
#include "soundfile/work_files.h"
#include "tool/terminal_progress.h"
#include "util/directory_library.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"

namespace {

namespace fs = std::filesystem;

// As many bytes as the editor reads to classify a file.
constexpr size_t kHeaderLength = 2040;
// Each read and write of a host copy moves up to 256 KiB.
constexpr size_t kCopyBuffer = 256 * 1024;

// Thrown from the progress report when a signal asks the command to stop.
struct ToolInterrupted {};

// The terminal's bar, and the point where a Ctrl-C or a SIGTERM ends the work: the
// processing code reports after every chunk.
class StoppableProgress final : public Progress {
 public:
  // The bar is drawn on stderr, so stdout stays free.
  explicit StoppableProgress(const std::string& title) : bar_(TerminalProgress::OnStandardError(title)) {}
  void Begin(const std::string& title, int32_t total) override {
    // Only Begin and Update check for a signal; Retitle and End never throw.
    StopIfAsked();
    bar_.Begin(title, total);
  }
  void Retitle(const std::string& title) override { bar_.Retitle(title); }
  void Update(int32_t done) override {
    StopIfAsked();
    bar_.Update(done);
  }
  void End() override { bar_.End(); }

 private:
  void StopIfAsked() {
    if (!host::TakeCloseSignal()) return;
    // The bar is ended before throwing, so the terminal line is closed before the stop message is
    // printed.
    bar_.End();
    throw ToolInterrupted{};
  }
  TerminalProgress bar_;
};

std::string FsErrorWords(host::FsError error) {
  switch (error) {
    case host::FsError::NoSpace: return "the disk is full";
    case host::FsError::AccessDenied: return "no permission";
    case host::FsError::NotFound: return "no such file or folder";
    case host::FsError::IsDirectory: return "it is a folder";
    case host::FsError::NameTooLong: return "the name is too long";
    default: return "the file system refused";
  }
}

// A read of 0 bytes marks the end and counts as success, while a negative read is a failure. A
// short write that reports no error is counted as a full disk. Both files are closed on every path
// once opened.
bool CopyHostFile(const std::string& from, const std::string& to, host::FsError& error) {
  int in = host::OpenFile(from, host::OpenMode::Read, error);
  if (in < 0) return false;
  int out = host::OpenFile(to, host::OpenMode::CreateTruncate, error);
  if (out < 0) {
    host::CloseFile(in);
    return false;
  }
  std::vector<uint8_t> buffer(kCopyBuffer);
  bool copied = true;
  for (;;) {
    int64_t got = host::ReadFile(in, buffer.data(), buffer.size(), error);
    if (got <= 0) {
      copied = got == 0;
      break;
    }
    if (host::WriteFile(out, buffer.data(), size_t(got), error) != got) {
      if (error == host::FsError::None) error = host::FsError::NoSpace;
      copied = false;
      break;
    }
  }
  host::CloseFile(in);
  // A failure to close can be the last write going wrong.
  if (!host::CloseFile(out) && copied) {
    error = host::FsError::NoSpace;
    copied = false;
  }
  return copied;
}

std::string RefusalOf(int32_t code) {
  // Called only for type codes above kTypeNewStereo16; the WAVE codes are taken as the range from
  // kTypeWaveMono8 to kTypeWave4Bit.
  if (code >= kTypeWaveMono8 && code <= kTypeWave4Bit) return "is a WAVE file; the tool works on VOC files";
  if (code == kTypeNewCompressed) return "holds a-Law or u-Law compressed sound, which is not supported";
  return "is not a VOC file";
}

std::string CannotWriteWorkFile(const std::string& scratch) {
  return "cannot write the work file in " + scratch + ": the disk is full or not writable";
}

// Why an existing OUT may not be replaced, even with --force; "" when it may.
std::string Irreplaceable(const host::FileStatus& status) {
  // The status comes from LinkStatPath, so a link is seen as itself rather than as its target.
  if (status.isSymlink) return "is a link, not a regular file; only a regular file is replaced";
  if (!status.isRegular) return "is not a regular file; only a regular file is replaced";
  return "";
}

void DeleteDosFile(const std::string& name) {
  // The result code is ignored, so a file that is already gone is no error.
  int16_t ignored;
  DeleteFiles(name, ignored);
}

}  // namespace

// files.at throws when there are fewer than two names; RunEditCommand always passes exactly two.
ToolSession::ToolSession(const char* command, const ToolArguments& arguments)
    : command_(command), arguments_(arguments) {
  std::error_code ignored;
  input_ = fs::absolute(arguments.files.at(0), ignored).lexically_normal().string();
  output_ = fs::absolute(arguments.files.at(1), ignored).lexically_normal().string();
  progress_ = std::make_unique<StoppableProgress>(command_);
}

// Runs last in RunToolSession, after a ToolInterrupted has been caught and reported, so the
// scratch folder is removed even when the work was stopped.
ToolSession::~ToolSession() {
  // The machine closes its files before the folder goes.
  machine_.reset();
  host::RemoveScratchFolder(scratch_);
}

// Always returns 1, so callers can return it directly as the exit status.
int ToolSession::Fail(const std::string& text) const {
  std::fprintf(stderr, "tonmeld-tool %s: %s\n", command_.c_str(), text.c_str());
  return 1;
}

bool ToolSession::Refuse(const std::string& text) const {
  Fail(text);
  return false;
}

bool ToolSession::CheckFiles() {
  const std::string& in = arguments_.files[0];
  const std::string& out = arguments_.files[1];
  host::FileStatus input, inFolder, output, outName, folder;
  host::FsError error;
  if (!host::StatPath(input_, input, error)) return Refuse(in + ": cannot be read: " + FsErrorWords(error));
  if (input.isDirectory) return Refuse(in + ": is a folder");
  if (!host::Accessible(input_, false)) return Refuse(in + ": cannot be read: no permission");

  // OUT's folder must exist, be a folder and be writable, whether or not OUT exists yet.
  std::string outFolder = fs::path(output_).parent_path().string();
  if (!host::StatPath(outFolder, folder, error) || !folder.isDirectory)
    return Refuse(out + ": no such folder: " + outFolder);
  if (!host::Accessible(outFolder, true)) return Refuse(out + ": no permission to write in " + outFolder);
  // `outExists` follows a link to its target, while `outNamed` only asks whether the name exists,
  // even as a link whose target is gone.
  bool outExists = host::StatPath(output_, output, error);
  bool outNamed = host::LinkStatPath(output_, outName, error);
  if (outExists && output.isDirectory) return Refuse(out + ": is a folder");
  // DOS finds a name whatever its case: the input's name in its own folder, written in
  // another case, names the input as much as a link to it does.
  bool sameFile = outExists && output.device == input.device && output.inode == input.inode;
  // For example, IN /a/Song.voc with OUT /a/SONG.VOC, where that name is not present, is refused:
  // the folders match by inode and the names differ only in case, so DOS would open the input.
  bool sameName = !outNamed && host::StatPath(fs::path(input_).parent_path().string(), inFolder, error) &&
                  inFolder.device == folder.device && inFolder.inode == folder.inode &&
                  pc::EqualIgnoringCase(fs::path(input_).filename().string(), fs::path(output_).filename().string());
  if (sameFile || sameName) return Refuse(out + ": is the input file; the input is never written");
  // An existing name is replaced only when it is a regular file and --force was given.
  if (outNamed) {
    if (std::string reason = Irreplaceable(outName); !reason.empty()) return Refuse(out + ": " + reason);
    if (!arguments_.switches.count("force")) return Refuse(out + ": exists; add --force to replace it");
  }
  return true;
}

bool ToolSession::Start() {
  // Signals are caught only after the checks, so an early refusal leaves nothing behind to clear
  // away.
  if (!CheckFiles()) return false;
  // From here on a signal must find the command able to clear away what it made.
  host::CatchCloseSignals();
  scratch_ = host::MakeScratchFolder("tonmeld-tool-");
  if (scratch_.empty()) return Refuse("cannot make a scratch folder (see TMPDIR)");
  machine_ = std::make_unique<BatchMachine>();
  // The machine's current directory becomes the scratch folder, so bare work file names such as
  // kEditFile are made there.
  std::string scratchDos = pc::HostToDosPath(scratch_);
  if (scratchDos.empty() || pc::DosChangeDirectory(scratchDos) != 0)
    return Refuse("cannot work in the scratch folder " + scratch_);
  return true;
}

std::string ToolSession::InputDosPath() { return DosPathOf(input_, "IN"); }

// When the host path has no DOS name of its own, a symlink to it is made in scratch/folderName.
// Each character of its name that DosCanCarry rejects becomes '_'. Any filesystem error gives "".
std::string ToolSession::DosPathOf(const std::string& hostPath, const char* folderName) {
  std::string direct = pc::HostToDosPath(hostPath);
  if (!direct.empty()) return direct;
  std::string name = fs::path(hostPath).filename().string();
  for (char& c : name) {
    if (!pc::DosCanCarry(std::string(1, c))) c = '_';
  }
  // A folder of its own, so the link's name never meets a work file's.
  fs::path folder = fs::path(scratch_) / folderName;
  std::error_code error;
  fs::create_directory(folder, error);
  if (!error) fs::create_symlink(hostPath, folder / name, error);
  return error ? "" : pc::HostToDosPath((folder / name).string());
}

// The operations open the input for reading only, so a file the user may not write serves
// as well as any.
bool ToolSession::MakeInputReadable(ToolSound& sound) {
  // The input is opened through this DOS name, either directly or by the symlink; it is not
  // copied.
  sound.file = InputDosPath();
  if (sound.file.empty()) return Refuse(arguments_.files[0] + ": cannot be reached through the scratch folder");
  return true;
}

void ToolSession::ReadFacts(ToolSound& sound, const std::vector<uint8_t>& header, int32_t length) {
  sound.fileTypeCode = QueryHeader(header, kAskFileType);
  // The data offset depends only on whether the lead is plain or extended.
  sound.dataOffset = sound.fileTypeCode == kTypeVocPlain ? kPlainDataOffset : kExtendedDataOffset;
  sound.length = length;
  sound.sampleRate = QueryHeader(header, kAskSampleRate);
}

// Converts or flattens into "$$EDIT.VOC", finishes it as the edit cycle finishes every new
// work file, and makes it the untitled sound; `handle` is closed.
bool ToolSession::BringToOneLead(ToolSound& sound, int16_t handle, const std::vector<uint8_t>& header) {
  // New-format codes from kTypeNewMono8 to kTypeNewStereo16 are converted, and any other code is
  // flattened. FlattenVoc gets a copy of the header rather than `header` itself.
  int32_t code = QueryHeader(header, kAskFileType);
  std::vector<uint8_t> lead = header;
  bool newFormat = code >= kTypeNewMono8 && code <= kTypeNewStereo16;
  FlattenResult result = newFormat
                             ? ConvertNewFormat(handle, sound.length, header, kEditFile, Bar())
                             : FlattenVoc(handle, sound.length, kEditFile, lead, code, Bar());
  // The handle is closed before any refusal, on every path.
  CloseHandle(handle);
  if (result == FlattenResult::Converted && !FinishWorkFile(kEditFile)) result = FlattenResult::WriteFailed;
  if (result != FlattenResult::Converted) {
    // Whatever part of the work file was written is deleted when it fails.
    DeleteDosFile(kEditFile);
    if (result == FlattenResult::WriteFailed) return Refuse(CannotWriteWorkFile(scratch_));
    return Refuse(arguments_.files[0] + ": cannot be brought to one block: " +
                  (newFormat ? "no ordinary lead carries its rate" : "no sound-data block leads it"));
  }
  // The untitled file is cleared first so the rename can take its name.
  DeleteDosFile(kUntitledFile);
  int16_t error;
  RenameFiles(kEditFile, kUntitledFile, error);
  if (error) return Refuse("cannot rename a work file in the scratch folder");
  sound.file = kUntitledFile;
  return true;
}

bool ToolSession::OpenSound(ToolSound& sound, bool packedAllowed) {
  const std::string& name = arguments_.files[0];
  if (!MakeInputReadable(sound)) return false;
  // At most two passes. The first reads the input. If that is not one lead, BringToOneLead makes
  // kUntitledFile, and the second pass reads that; still not one lead there is refused.
  for (bool converted = false;; converted = true) {
    int16_t handle = OpenForReading(sound.file);
    if (handle == 0) return Refuse(name + ": cannot be read");
    std::vector<uint8_t> header(kHeaderLength, 0);  // a short file leaves the rest 0
    ReadBytes(handle, header);
    int32_t length = HandleLength(handle);
    // A negative length stands for a file too large for the machine's 32-bit sizes.
    if (length < 0) {
      CloseHandle(handle);
      return Refuse(name + ": is too large: the program handles files below 2 GB");
    }
    ReadFacts(sound, header, length);
    int32_t code = sound.fileTypeCode;
    // Type codes above kTypeNewStereo16 are refused with RefusalOf's words.
    if (code > kTypeNewStereo16) {
      CloseHandle(handle);
      return Refuse(name + ": " + RefusalOf(code));
    }
    bool oneLead = false;
    // Only the old-format VOC codes are checked for their layout; a new-format file always goes
    // through BringToOneLead.
    if (code <= kTypeVocExtendedStereo) {
      // At least one byte must follow the header.
      if (length < sound.dataOffset + 1) {
        CloseHandle(handle);
        return Refuse(name + ": is damaged: it ends inside its header");
      }
      std::string refusal;
      oneLead = CheckVocLayout(header, length, name, refusal) == FlattenResult::Unchanged;
    }
    if (!oneLead) {
      if (converted) {
        CloseHandle(handle);
        return Refuse(name + ": is still not one block after flattening");
      }
      if (!BringToOneLead(sound, handle, header)) return false;
      continue;
    }
    CloseHandle(handle);
    // False after a conversion, so RunOperationCommand knows the file is a work file of the
    // scratch folder and not the input.
    sound.alreadyOneLead = !converted;
    // Packing is read from the header of the one-lead file that will actually be processed.
    if (!packedAllowed && QueryHeader(header, kAskPacking) != 0)
      return Refuse(name + ": holds packed (ADPCM) sound, which this command does not process");
    return true;
  }
}

int ToolSession::DeliverOutcome(EditOutcome outcome, const std::string& nothingReason) {
  if (outcome == EditOutcome::WriteFailed)
    return Fail(CannotWriteWorkFile(scratch_));
  if (outcome == EditOutcome::TooShort) return Fail("the sound or block is too short for this operation");
  // Every outcome other than Written, WriteFailed and TooShort fails with the operation's own
  // reason.
  if (outcome != EditOutcome::Written) return Fail(nothingReason);
  if (!FinishWorkFile(kEditFile)) return Fail("cannot finish the work file in " + scratch_);
  return DeliverWorkFile(kEditFile);
}

int ToolSession::DeliverWorkFile(const std::string& workFile) {
  // A work file belongs to the scratch folder, so it may be moved rather than copied.
  return Place(pc::DosToHostPath(workFile), true);
}

// The input itself is only ever copied, never moved.
int ToolSession::DeliverInputCopy() { return Place(input_, false); }

// A rename within one file system puts OUT there whole at once; across file systems the
// result is copied beside OUT under a hidden name first and then renamed.
int ToolSession::Place(const std::string& hostSource, bool mayMove) {
  const std::string& out = arguments_.files[1];
  host::FileStatus status;
  host::FsError error;
  // OUT is checked again, because it may have appeared since CheckFiles ran.
  if (host::LinkStatPath(output_, status, error)) {
    if (std::string reason = Irreplaceable(status); !reason.empty()) return Fail(out + ": " + reason);
    if (!arguments_.switches.count("force"))
      return Fail(out + ": appeared while the work was done; add --force to replace it");
  }
  if (mayMove) {
    // Only a cross-device failure falls through to the copy; any other rename error ends the
    // command.
    if (host::RenamePath(hostSource, output_, error)) return 0;
    if (error != host::FsError::CrossDevice) return Fail(out + ": cannot be written: " + FsErrorWords(error));
  }
  fs::path target(output_);
  // For example, OUT /m/out.voc with scratch /tmp/tonmeld-tool-x gives the partial file
  // /m/.out.voc.tonmeld-tool-x, hidden beside OUT.
  std::string hidden = std::string(".").append(target.filename().string()).append(".");
  std::string partial = (target.parent_path() / hidden.append(fs::path(scratch_).filename().string())).string();
  if (!CopyHostFile(hostSource, partial, error) || !host::RenamePath(partial, output_, error)) {
    host::FsError ignored;
    // The partial file is removed after either a failed copy or a failed rename, and the failing
    // step's error is reported.
    host::RemoveFile(partial, ignored);
    return Fail(out + ": cannot be written: " + FsErrorWords(error));
  }
  return 0;
}

int RunToolSession(const char* command, const ToolArguments& arguments,
                   const std::function<int(ToolSession&)>& body) {
  // The session is built outside the try, so it is still alive while the interruption is reported
  // and its destructor runs after.
  ToolSession session(command, arguments);
  try {
    return body(session);
  } catch (const ToolInterrupted&) {
    session.Fail("stopped; the output was not written");
    // 130 is the shell's status for a command ended by SIGINT (128 + 2).
    return 130;
  }
}

int RunEditCommand(const char* command, const std::vector<std::string>& arguments,
                   const std::set<std::string>& valueOptions,
                   const std::function<int(ToolSession&)>& body,
                   std::set<std::string> switchOptions) {
  std::string error;
  // --force is a switch of every editing command.
  switchOptions.insert("force");
  std::optional<ToolArguments> parsed = ParseToolArguments(arguments, valueOptions, switchOptions, error);
  // An argument list that parses but does not name exactly two files is reported through the same
  // message path as a parse error.
  if (parsed && parsed->files.size() != 2) error = "name the input file and the output file";
  if (!parsed || !error.empty()) {
    std::fprintf(stderr, "tonmeld-tool %s: %s\nSee 'tonmeld-tool help %s'.\n", command, error.c_str(), command);
    return 1;
  }
  return RunToolSession(command, *parsed, body);
}
