#pragma once

#include <string>

namespace support {

/// Runs one case, "Class.test_name", of a test written in Python beside the tool that it tests, at `script`
/// under the project's folder, with its output passed on to this test's. Returns its exit status.
int runPythonCase(const std::string& script, const std::string& testCase);

}  // namespace support
