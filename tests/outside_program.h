#pragma once
// Small host programs that stand in for outside players and recorders: each notes what it
// was given in files beside itself.
#include <filesystem>
#include <string>

#include "dos_fixture.h"

// "argsout" in `folder`: writes each argument in brackets on a line of its own to args.txt
// and its working folder to cwd.txt, both beside itself, adds a line to runs.txt there, and
// writes one line each to its standard output and error. Returns its path.
inline std::string WriteArgumentsProgram(const std::string& folder) {
  std::string path = folder + "/argsout";
  WriteHostFile(path,
                "#!/bin/sh\n"
                "here=$(dirname \"$0\")\n"
                ": > \"$here/args.txt\"\n"
                "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$here/args.txt\"; done\n"
                "pwd > \"$here/cwd.txt\"\n"
                "echo run >> \"$here/runs.txt\"\n"
                "echo 'to stdout'\n"
                "echo 'to stderr' >&2\n");
  fs::permissions(path, fs::perms::owner_all);
  return path;
}

// What the arguments program last saw; empty when it never ran.
inline std::string ArgumentsSeen(const std::string& folder) { return ReadHostFile(folder + "/args.txt"); }

// "slowrec" in `folder`: writes "recording" to recorded.txt beside itself and runs until it
// is interrupted (SIGINT), then adds "finished" and ends. Returns its path.
inline std::string WriteSlowRecorder(const std::string& folder) {
  std::string path = folder + "/slowrec";
  WriteHostFile(path,
                "#!/bin/sh\n"
                "out=\"$(dirname \"$0\")/recorded.txt\"\n"
                "trap 'echo finished >> \"$out\"; exit 0' INT\n"
                "echo recording > \"$out\"\n"
                "while :; do sleep 0.05; done\n");
  fs::permissions(path, fs::perms::owner_all);
  return path;
}
