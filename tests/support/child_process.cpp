/*
 * Forks a child whose standard output is a pipe that the parent reads as a stream. The constructor
 * for a program only prepares the arguments and hands an exec call to the other constructor as the
 * body. Reading, waiting and stopping then work alike for both kinds.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace support {
namespace {

/// The argument list is built beforehand: with other threads about, allocating after fork() can hang.
std::function<void()> executing(std::vector<std::string>& command) {
  std::vector<char*> arguments;
  arguments.reserve(command.size() + 1);
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  // The pointers lead into `command`, which must live until the fork is done; as the constructor's
  // parameter it does. execvp() returns only on failure.
  return [arguments] { execvp(arguments[0], arguments.data()); };
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> command) : ChildProcess(executing(command)) {}

ChildProcess::ChildProcess(const std::function<void()>& body) {
  std::array<int, 2> ends{};
  // Both ends close on exec, but the copy that dup2() makes on standard output stays open.
  if (pipe2(ends.data(), O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(ends[1], STDOUT_FILENO);
    body();
    // Reached when the body returns or the exec fails. It flushes nothing, so a body must flush
    // its own buffered output.
    std::_Exit(EXIT_FAILURE);
  }
  // While the parent held a writing end, readLine() would never see the end of the output.
  close(ends[1]);
  output_.reset(fdopen(ends[0], "r"));
  if (pid_ < 0) throw std::runtime_error("cannot fork");
}

ChildProcess::~ChildProcess() { stop(SIGKILL); }

std::string ChildProcess::readLine() {
  std::string line;
  for (int next = 0; (next = std::fgetc(output_.get())) != EOF && next != '\n';)
    line += static_cast<char>(next);
  return line;
}

int ChildProcess::wait() {
  if (pid_ != 0) waitpid(pid_, &status_, 0);
  // Zero keeps a later stop() from signalling a process id that may be in use again; the kept
  // status still answers.
  pid_ = 0;
  // A child killed by SIGKILL, signal 9, gives 137.
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
}

int ChildProcess::stop(int signal) {
  if (pid_ != 0) kill(pid_, signal);
  return wait();
}

}  // namespace support
