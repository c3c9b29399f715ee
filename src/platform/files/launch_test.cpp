/*
 * Tests StartProgram, ShellOpen and RecordingLauncher against real child processes. Scripts
 * written into a temporary folder report through an inherited pipe, and PATH is pointed at that
 * folder so that the desktop tools found are the test's own scripts. Reading a Witness to its end
 * is how each test waits for the programs it started, and NoChildLeft then checks that none of
 * them remains a child or a zombie of this process. CapturedOutput redirects descriptors 1 and 2
 * so a test can check that started programs write nothing into the host's output.
 */
#include "platform/files/launch.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files/files.h"
#include "support/temp_dir.h"

namespace platform::files {
namespace {

using testing_support::ScopedEnv;
using testing_support::TempDir;
using Kind = RecordingLauncher::Start::Kind;

// A pipe whose write end the started programs inherit; reading it to the end waits until every
// program holding it has ended, so a test learns what they wrote without waiting on a clock.
class Witness {
 public:
  Witness() { EXPECT_EQ(::pipe(fds_), 0); }
  ~Witness() {
    CloseWriteEnd();
    ::close(fds_[0]);
  }
  int WriteFd() const { return fds_[1]; }
  std::string ReadAll() {
    // This process still holds a write end of its own, so it must close it first, or read would
    // never reach end of file.
    CloseWriteEnd();
    std::string text;
    char buffer[256];
    ssize_t got;
    while ((got = ::read(fds_[0], buffer, sizeof buffer)) > 0) text.append(buffer, got);
    return text;
  }

 private:
  void CloseWriteEnd() {
    // Resetting to -1 makes ReadAll followed by the destructor close the write end only once.
    if (fds_[1] >= 0) ::close(fds_[1]);
    fds_[1] = -1;
  }
  int fds_[2] = {-1, -1};
};

// A shell script that writes each of its arguments on a line of the witness.
std::string WriteScript(const TempDir& dir, const std::string& name, const Witness& witness) {
  const std::string path = dir / name;
  const std::string fd = std::to_string(witness.WriteFd());
  // The script writes its own path ($0) and then each argument to the witness descriptor by
  // number. This works only because the started program inherits that descriptor.
  EXPECT_TRUE(WriteWholeFile(path, "#!/bin/sh\necho \"$0 started\" >&" + fd +
                                       "\nfor a in \"$@\"; do echo \"$a\" >&" + fd + "; done\n"));
  ::chmod(path.c_str(), 0755);
  return path;
}

// No child of the test process is left behind, running or as a zombie.
bool NoChildLeft() { return ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

TEST(Launch, StartsAProgramByItsPathWithoutWaitingAndLeavesNoChild) {
  EXPECT_TRUE(StartProgram("/bin/true"));
  // ECHILD right after the start shows the started program is not left as a child of this process.
  EXPECT_TRUE(NoChildLeft());

  TempDir dir;
  Witness witness;
  // The space in the name checks that the path reaches the program as one word.
  const std::string program = WriteScript(dir, "tool one", witness);
  ASSERT_TRUE(StartProgram(program));
  // ReadAll returns only once the script has ended and released the pipe, so the check that
  // follows sees the finished state.
  EXPECT_EQ(witness.ReadAll(), program + " started\n");
  EXPECT_TRUE(NoChildLeft());
}

TEST(Launch, AnswersFalseWhenTheProgramCannotStart) {
  TempDir dir;
  ASSERT_TRUE(WriteWholeFile(dir / "plain.txt", "not a program"));
  // The NUL case is built with its length of 12 so the NUL stays inside the string: the 9 bytes of
  // /bin/true, the NUL, then /x. Answering false shows the whole path is checked, not only the
  // part up to the NUL.
  const struct {
    const char* what;
    std::string path;
  } cases[] = {
      {"missing file", dir / "missing"},
      {"not executable", dir / "plain.txt"},
      {"a folder", dir.path()},
      {"empty path", ""},
      {"a NUL inside", std::string("/bin/true\0/x", 12)},
  };
  for (const auto& c : cases) EXPECT_FALSE(StartProgram(c.path)) << c.what;
  // A start that fails must not leave a forked child behind either.
  EXPECT_TRUE(NoChildLeft());
}

// A desktop's xdg-mime that knows the help file's type and answers `program` (may be empty)
// as the program for it.
void WriteMimeQuery(const TempDir& dir, const std::string& program) {
  // The script answers the filetype query for any file and the default query only for the one type
  // it named. It always exits 0, so an empty `program` yields an empty line rather than a failure.
  const std::string path = dir / "xdg-mime";
  EXPECT_TRUE(WriteWholeFile(path,
                             "#!/bin/sh\ncase \"$2\" in\n"
                             "  filetype) echo 'application/vnd.ms-htmlhelp; charset=binary';;\n"
                             "  default) [ \"$3\" = application/vnd.ms-htmlhelp ] && echo '" +
                                 program + "';;\nesac\nexit 0\n"));
  ::chmod(path.c_str(), 0755);
}

TEST(Launch, ShellOpenHandsThePathToTheDesktopOpenerAsOneArgument) {
  TempDir dir;
  Witness witness;
  const std::string opener = WriteScript(dir, "xdg-open", witness);
  WriteMimeQuery(dir, "viewer.desktop");
  // PATH holds only the temporary folder, so xdg-open and xdg-mime resolve to the scripts written
  // here.
  ScopedEnv path("PATH", dir.path());
  const std::string document = dir / "Pellumar help; rm -rf x.chm";
  ASSERT_TRUE(WriteWholeFile(document, "ITSF"));
  // The document name contains spaces and a semicolon. The witness showing it as one line after
  // the opener's start line proves it arrived as one argument and was not read by a shell.
  ASSERT_EQ(ShellOpen(document), ShellOpenResult::kStarted);
  EXPECT_EQ(witness.ReadAll(), opener + " started\n" + document + "\n");
}

// The host's standard output and error, sent to a file while it lives.
class CapturedOutput {
 public:
  // Descriptors 1 and 2 are duplicated before being redirected, so the destructor can put the
  // originals back.
  explicit CapturedOutput(const std::string& path)
      : file_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)),
        saved_{::dup(1), ::dup(2)} {
    EXPECT_GE(file_, 0);
    ::dup2(file_, 1);
    ::dup2(file_, 2);
  }
  // Descriptors 1 and 2 are restored before the saved copies are closed; closing them first would
  // lose the originals.
  ~CapturedOutput() {
    ::dup2(saved_[0], 1);
    ::dup2(saved_[1], 2);
    for (int fd : {file_, saved_[0], saved_[1]}) ::close(fd);
  }

 private:
  int file_;
  int saved_[2];
};

TEST(Launch, AStartedProgramWritesNothingIntoTheHostsOutput) {
  TempDir dir;
  Witness witness;
  const std::string fd = std::to_string(witness.WriteFd());
  // Both scripts write to stdout and stderr, and write "done" to the witness. The witness shows
  // that each one ran, and the captured file shows where their own output went.
  for (const char* name : {"xdg-open", "tool"}) {
    ASSERT_TRUE(
        WriteWholeFile(dir / name, "#!/bin/sh\necho out; echo err >&2; echo done >&" + fd + "\n"));
    ::chmod((dir / name).c_str(), 0755);
  }
  WriteMimeQuery(dir, "viewer.desktop");
  ScopedEnv path("PATH", dir.path());
  ASSERT_TRUE(WriteWholeFile(dir / "Pellumar.chm", "ITSF"));
  ShellOpenResult opened;
  bool started;
  std::string ran;
  {
    // The block ends the capture before any assertion, so the test framework's messages reach the
    // real output rather than the file.
    CapturedOutput output(dir / "output");
    opened = ShellOpen(dir / "Pellumar.chm");
    started = StartProgram(dir / "tool");
    // Reading inside the block waits until both scripts have ended, so neither can write after the
    // output has been restored.
    ran = witness.ReadAll();
  }
  EXPECT_EQ(opened, ShellOpenResult::kStarted);
  EXPECT_TRUE(started);
  EXPECT_EQ(ran, "done\ndone\n");
  // The file stays empty only if neither program's stdout nor stderr was joined to the host's
  // descriptors 1 and 2.
  EXPECT_EQ(ReadWholeFile(dir / "output"), "");
}

TEST(Launch, ShellOpenStartsNothingForADocumentWithoutAProgram) {
  const struct {
    const char* what;
    bool mime_query;
    std::string program;
  } cases[] = {
      {"no program for the type", true, ""},
      {"no desktop tools at all", false, ""},
  };
  // Each case gets a fresh folder, witness and PATH.
  for (const auto& c : cases) {
    TempDir dir;
    Witness witness;
    WriteScript(dir, "xdg-open", witness);
    if (c.mime_query) WriteMimeQuery(dir, c.program);
    ScopedEnv path("PATH", dir.path());
    ASSERT_TRUE(WriteWholeFile(dir / "Pellumar.chm", "ITSF"));
    EXPECT_EQ(ShellOpen(dir / "Pellumar.chm"), ShellOpenResult::kNoProgram) << c.what;
    // Nothing on the witness means xdg-open was never started, because a started script always
    // writes its start line.
    EXPECT_EQ(witness.ReadAll(), "") << c.what;
  }
}

TEST(Launch, ShellOpenHandsAMissingDocumentToTheOpenerAndAnswersWhenNoneStarts) {
  TempDir dir;
  Witness witness;
  const std::string opener = WriteScript(dir, "xdg-open", witness);
  ScopedEnv path("PATH", dir.path());
  // The length of 21 keeps the NUL and the suffix after it inside the path; such a path cannot be
  // handed on, so nothing starts.
  EXPECT_EQ(ShellOpen(std::string("/tmp/Pellumar.chm\0.sh", 21)), ShellOpenResult::kNotStarted);
  // A missing document is handed to the opener with no type check. The same setup gives kNoProgram
  // for an existing file when xdg-mime is absent.
  EXPECT_EQ(ShellOpen(dir / "missing.chm"), ShellOpenResult::kStarted);
  EXPECT_EQ(witness.ReadAll(), opener + " started\n" + (dir / "missing.chm") + "\n");
  ASSERT_TRUE(DeleteFile(opener));
  // With the opener deleted nothing can start, which answers kNotStarted rather than kNoProgram.
  EXPECT_EQ(ShellOpen(dir / "missing.chm"), ShellOpenResult::kNotStarted);
}

TEST(Launch, RecordingLauncherRecordsInsteadOfStartingAndPutsThePreviousBack) {
  RecordingLauncher outer;
  {
    // While inner exists, both calls go to it instead of outer and answer what SetResult and
    // SetShellOpenResult set.
    RecordingLauncher inner;
    inner.SetResult(false);
    inner.SetShellOpenResult(ShellOpenResult::kNoProgram);
    EXPECT_FALSE(StartProgram("/no/such/tool"));
    EXPECT_EQ(ShellOpen("/help.chm"), ShellOpenResult::kNoProgram);
    EXPECT_THAT(inner.Starts(),
                testing::ElementsAre(RecordingLauncher::Start{Kind::kProgram, "/no/such/tool"},
                                     RecordingLauncher::Start{Kind::kShellOpen, "/help.chm"}));
  }
  // Back at outer, /bin/false answers true because the call is only recorded.
  EXPECT_TRUE(StartProgram("/bin/false"));
  EXPECT_THAT(outer.Starts(),
              testing::ElementsAre(RecordingLauncher::Start{Kind::kProgram, "/bin/false"}));
}

}  // namespace
}  // namespace platform::files
