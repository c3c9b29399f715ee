#pragma once
// Starting what lies outside the system: a program by its full path, and a document with the
// program the desktop associates with its type (the shell's "Open": the type and its program as
// xdg-mime finds them, the start through xdg-open). Neither goes through a command shell,
// neither waits for the program, and the program started reads no input and writes nothing into
// this process's output. Every start goes through the current launcher, so that a test
// records starts instead of making them. Paths are native (UTF-8) file names.

#include <string>
#include <vector>

namespace platform::files {

// What became of a document handed to the desktop's opener.
enum class ShellOpenResult {
  kStarted,     // the opener runs with it
  kNoProgram,   // the document exists, and the desktop has no program for its type (or no
                // opener at all)
  kNotStarted,  // the opener could not be started
};

class Launcher {
 public:
  virtual ~Launcher() = default;
  // Starts the program at `path`, with no arguments, and answers whether it runs.
  virtual bool StartProgram(const std::string& path) = 0;
  // Hands the document at `path` to the desktop's opener when the desktop has a program for it.
  // A missing document goes to the opener as it is (which shows nothing for it).
  virtual ShellOpenResult ShellOpen(const std::string& path) = 0;
};

// Through the current launcher.
bool StartProgram(const std::string& path);
ShellOpenResult ShellOpen(const std::string& path);

// Makes `launcher` (not owned; nullptr for the process launcher, which starts real programs)
// the current one and answers the one it replaces.
Launcher* SetLauncher(Launcher* launcher);

// A launcher for tests: records every start and answers the set results (a program runs, a
// document is opened, unless told otherwise); it starts nothing. It installs itself while it lives
// and puts the previous launcher back.
class RecordingLauncher final : public Launcher {
 public:
  struct Start {
    enum class Kind { kProgram, kShellOpen };
    Kind kind;
    std::string path;
    bool operator==(const Start&) const = default;
  };

  RecordingLauncher();
  ~RecordingLauncher() override;
  RecordingLauncher(const RecordingLauncher&) = delete;
  RecordingLauncher& operator=(const RecordingLauncher&) = delete;

  // The answer of the coming program starts, and of the coming documents' opening.
  void SetResult(bool result) { result_ = result; }
  void SetShellOpenResult(ShellOpenResult result) { open_result_ = result; }
  const std::vector<Start>& Starts() const { return starts_; }

  bool StartProgram(const std::string& path) override;
  ShellOpenResult ShellOpen(const std::string& path) override;

 private:
  Launcher* previous_;
  bool result_ = true;
  ShellOpenResult open_result_ = ShellOpenResult::kStarted;
  std::vector<Start> starts_;
};

}  // namespace platform::files
