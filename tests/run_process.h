/*
 * Runs a program as a child process with posix_spawn and waits for it to finish. The child's stdin
 * comes from /dev/null, and its stdout and stderr go to two new temporary files. Those files are
 * read into a ProcessResult and then deleted. The child's environment is a copy of this process's
 * own, which extraEnvironment then extends or prunes before the spawn.
 */
#pragma once
// Runs one of the built programs as a child process and collects what it said.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

struct ProcessResult {
  int status = -1;  // the exit status, or -1 when it did not exit normally
  std::string out;
  std::string err;
};

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs `program` with `args` in `directory` (empty: this one), with extra "NAME=value"
// environment entries; an entry "-NAME" removes that variable.
inline ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                                const std::string& directory = "",
                                const std::vector<std::string>& extraEnvironment = {}) {
  char outName[] = "/tmp/tonmeld-out-XXXXXX";
  char errName[] = "/tmp/tonmeld-err-XXXXXX";
  // mkstemp rewrites the XXXXXX in place, which is why the names are writable arrays. They are
  // used again afterwards to read and unlink the files.
  int outFd = mkstemp(outName), errFd = mkstemp(errName);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", 0, 0);
  posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  posix_spawn_file_actions_adddup2(&actions, errFd, 2);
  // posix_spawn_file_actions_addchdir_np is a non-portable extension. It is added only when a
  // directory is given.
  if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings held by `all`, so `all` must stay alive and unchanged until the
  // spawn has happened.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  for (const std::string& extra : extraEnvironment) {
    if (extra.empty() || extra[0] != '-') {
      env.push_back(extra);
      continue;
    }
    std::string prefix = extra.substr(1) + "=";
    // "-NAME" drops every entry starting "NAME=", including duplicates. Entries are applied in
    // order, so a "NAME=x" listed after "-NAME" survives.
    std::erase_if(env, [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
  }
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  ProcessResult result;
  pid_t pid;
  // If the spawn fails, status stays -1, and out and err are read from the two empty files.
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  close(outFd);
  close(errFd);
  result.out = ReadWholeFile(outName);
  result.err = ReadWholeFile(errName);
  unlink(outName);
  unlink(errName);
  return result;
}
