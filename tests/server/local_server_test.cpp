/*
 * Sources the shell functions of local_server.sh in a fresh bash and judges them by its exit
 * status alone, so each check is a shell command that ends the script when it fails.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

/// Runs `script` as strictly as ./play does, in an empty data folder; returns its exit status.
int runSourced(const std::string& script) {
  const support::TempFolder data;
  const std::string prelude = R"(
    set -euo pipefail
    trap 'echo "failed: $BASH_COMMAND" >&2' ERR
    source "$1/tools/ranking/local_server.sh"
    trap stop_local_ranking EXIT
    build=$2
    export XDG_DATA_HOME=$3
    cd "$3"
  )";
  const auto build = std::filesystem::path(PELKA_RANKING_PROGRAM).parent_path();
  // The word bash after the script becomes $0, which makes the source folder $1, the build folder
  // $2 and the data folder $3.
  return support::ChildProcess({"bash", "-c", prelude + script, "bash", PELKA_SOURCE_DIR, build, data.path()})
      .wait();
}

// Signing with -days -1 gives a certificate that has already expired, so the last verify passes
// only if the start replaced it.
TEST(LocalRanking, StartsAndStopsWithAPrivateCertificateThatIsKeptUntilItExpires) {
  EXPECT_EQ(runSourced(R"sh(
    start_local_ranking "$build" 127.0.0.1:0
    pid=$local_ranking_pid
    kill -0 "$pid"
    stop_local_ranking
    test ! -e "/proc/$pid"

    cd pelka/ranking
    test "$(stat -c %a . key.pem | xargs)" = "700 600"
    cp cert.pem first.pem
    start_local_ranking "$build" 127.0.0.1:0
    stop_local_ranking
    cmp cert.pem first.pem

    openssl x509 -in first.pem -key key.pem -days -1 -out cert.pem
    start_local_ranking "$build" 127.0.0.1:0
    openssl verify -CAfile cert.pem -verify_ip 127.0.0.1 cert.pem
  )sh"),
            0);
}

// Covers a missing program, a data home that cannot be a folder and a server killed from outside.
TEST(LocalRanking, NeverFailsItsCaller) {
  EXPECT_EQ(runSourced(R"sh(
    start_local_ranking nowhere
    test -z "$local_ranking_pid"
    XDG_DATA_HOME=/dev/null start_local_ranking "$build" 127.0.0.1:0
    stop_local_ranking

    start_local_ranking "$build" 127.0.0.1:0
    kill -KILL "$local_ranking_pid"
    stop_local_ranking
  )sh"),
            0);
}

}  // namespace
