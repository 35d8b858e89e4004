#include <benchmark/benchmark.h>

#include "core/ps.h"
#include "core/util.h"
#include "platform/desktop/sqlite_store.h"
#include "platform/services.h"
#include "tests/support/temp_folder.h"

namespace {

/// One save at the end of a stage: the id, the name and some 6 kB of the save array, each synced to the disk
/// before the game goes on.
void saving(benchmark::State& state) {
  const support::TempFolder folder;
  const platform::ServiceScope scope({.store = platform::openSettingsStore(folder / "settings.db")});
  pelka::ps = {};
  pelka::ps.S_uuid = "abcd1234";
  pelka::ps.S_uname = "ペルカ";
  pelka::Util::saveData(pelka::SaveOp::Reset);
  for ([[maybe_unused]] auto round : state) {
    ++pelka::ps.L_score;
    pelka::Util::saveData(pelka::SaveOp::Save);
  }
}
BENCHMARK(saving)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
