#pragma once

#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace support {

/// A process whose standard output can be read. It never outlives this object, nor a test that crashes.
class ChildProcess {
 public:
  /// Runs a program with its arguments.
  explicit ChildProcess(std::vector<std::string> command);
  /// Runs `body` in a copy of this process.
  explicit ChildProcess(const std::function<void()>& body);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  /// The next line without its line break; empty once the output has ended.
  std::string readLine();
  /// Waits for the end. Returns the exit status, or 128 plus the signal that ended it.
  int wait();
  /// Sends the signal, then as wait().
  int stop(int signal);

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  pid_t pid_ = 0;  ///< 0 once it has ended.
  int status_ = 0;
  std::unique_ptr<std::FILE, Closer> output_;
};

}  // namespace support
