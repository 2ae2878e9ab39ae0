// The lock an editor holds on its work folder: one holder at a time, recognised through any
// spelling of the folder, its file removed when it is let go, and taken over from a
// process that ended without letting go.
#include "host/folder_lock.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "dos_fixture.h"

namespace {

using host::FolderLock;
using host::LockResult;

TEST(FolderLock, OneHolderAtATimeAndTheFileGoesWithIt) {
  ScratchFolder scratch;
  fs::create_directories(scratch.Path("work"));
  fs::create_directory_symlink(scratch.Path("work"), scratch.Path("alias"));
  FolderLock first, second;
  EXPECT_EQ(first.Take(scratch.Path("work"), "$$LOCK"), LockResult::Taken);
  EXPECT_TRUE(first.Holds(scratch.Path("alias"), "$$LOCK"));
  EXPECT_FALSE(second.Holds(scratch.Path("work"), "$$LOCK"));
  EXPECT_EQ(second.Take(scratch.Path("alias"), "$$LOCK"), LockResult::HeldByAnother);

  first.Release();
  EXPECT_FALSE(fs::exists(scratch.Path("work/$$LOCK")));
  EXPECT_EQ(second.Take(scratch.Path("work"), "$$LOCK"), LockResult::Taken);
  EXPECT_TRUE(fs::exists(scratch.Path("work/$$LOCK")));
  EXPECT_FALSE(first.Holds(scratch.Path("work"), "$$LOCK"));
}

TEST(FolderLock, TheLockOfAProcessThatIsGoneIsTakenOver) {
  ScratchFolder scratch;
  // Another process takes the lock, says so, and is killed without letting go: its file
  // stays behind.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    FolderLock lock;
    char taken = lock.Take(scratch.Path(""), "$$LOCK") == LockResult::Taken ? 'y' : 'n';
    if (write(ready[1], &taken, 1) != 1) _exit(1);
    for (;;) pause();
  }
  char taken = 0;
  ASSERT_EQ(read(ready[0], &taken, 1), 1);
  close(ready[0]);
  close(ready[1]);
  ASSERT_EQ(taken, 'y');
  FolderLock lock;
  EXPECT_EQ(lock.Take(scratch.Path(""), "$$LOCK"), LockResult::HeldByAnother);
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  ASSERT_TRUE(fs::exists(scratch.Path("$$LOCK")));
  EXPECT_EQ(lock.Take(scratch.Path(""), "$$LOCK"), LockResult::Taken);
}

}  // namespace
