#pragma once
// Starting what lies outside the system: a program by its full path, and a document with the
// program the desktop associates with it (the shell's "Open", through xdg-open). Neither goes
// through a command shell, and neither waits for the program. Every start goes through the
// current launcher, so that a test records starts instead of making them. Paths are native
// (UTF-8) file names.

#include <string>
#include <vector>

namespace platform::files {

class Launcher {
 public:
  virtual ~Launcher() = default;
  // Starts the program at `path`, with no arguments, and answers whether it runs.
  virtual bool StartProgram(const std::string& path) = 0;
  // Hands the document at `path` to the desktop's opener; answers whether the opener runs (not
  // whether it found a program for the document).
  virtual bool ShellOpen(const std::string& path) = 0;
};

// Through the current launcher.
bool StartProgram(const std::string& path);
bool ShellOpen(const std::string& path);

// Makes `launcher` (not owned; nullptr for the process launcher, which starts real programs)
// the current one and answers the one it replaces.
Launcher* SetLauncher(Launcher* launcher);

// A launcher for tests: records every start and answers the set result (true unless told
// otherwise); it starts nothing. It installs itself while it lives and puts the previous
// launcher back.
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

  // The answer of the coming starts.
  void SetResult(bool result) { result_ = result; }
  const std::vector<Start>& Starts() const { return starts_; }

  bool StartProgram(const std::string& path) override;
  bool ShellOpen(const std::string& path) override;

 private:
  Launcher* previous_;
  bool result_ = true;
  std::vector<Start> starts_;
};

}  // namespace platform::files
