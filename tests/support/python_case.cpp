/*
 * Starts Python as a ChildProcess, copies its lines to this test's output, then collects the exit
 * status.
 */
#include "support/python_case.h"

#include <iostream>

#include "support/child_process.h"

namespace support {

int runPythonCase(const std::string& script, const std::string& testCase) {
  // With -B, Python writes no bytecode files into the source folder.
  ChildProcess test({"/usr/bin/python3", "-B", PELKA_SOURCE_DIR "/" + script, testCase});
  for (std::string line; !(line = test.readLine()).empty();) std::cout << line << '\n';
  return test.wait();
}

}  // namespace support
