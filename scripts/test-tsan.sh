#!/usr/bin/env bash
# Builds the test programs of the engine's threaded code with ThreadSanitizer into build-tsan/ (or
# $QUORL_TSAN_BUILD_DIR) and runs them. Only those targets are built, to keep the cost small.
#   scripts/test-tsan.sh        every threaded suite
#   scripts/test-tsan.sh --ci   only the suites below the data builder (what CI runs): the loading
#                               and unloading suites link the whole engine, a third full build
#   scripts/test-tsan.sh --player  the player headless on both bundles (scripts/sanitizers/player-runs.sh):
#                               the demo for 600 frames (its download's worker, the loading, audio
#                               and job threads beside the main one), and the game's mode 12, its
#                               first launch's mode 15 and a replayed menu session
# Jobs: $QUORL_JOBS (default: every core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUORL_TSAN_BUILD_DIR:-$root/build-tsan}"
# The programs that hold the threaded suites: the core's (the allocators, threads, jobs, pools and
# async reads), the platform's (preferences, the audio, GI, media, networking and GameKit kits)
# and the script runtime's.
targets=(
  Runtime_Core_tests
  Platform_tests
  Platform_Vaxo_tests
)
# Objects produced on workers while the main thread looks objects up, the loading thread, the
# batch-delete thread, script-instance serialization (its shared command
# lists, scene reads on a loading thread, the script caches it shares with the main thread), the
# graphics device's context ownership, the shader
# variant cache, camera culling of renderers and lights, particle updates on worker jobs and the
# physics particle queries run from several threads, the web requests' workers, the network
# manager's ping worker beside its kit peers, playable trees built on several threads and the GI
# kit's worker beside its "EnlightenWorker" threads and the substance system's "QuorlSubstance"
# worker beside the main thread, audio clips streaming a download that the web request worker
# is still receiving, animators evaluated and skeletons written in worker jobs behind their fences,
# and skinned meshes deformed by the job workers: suites
# that link most of the engine (each links the areas its tests include, the player's class
# registration among them).
if [ "${1:-}" != "--ci" ]; then
  targets+=(Runtime_Objects_tests Runtime_Serialize_Loading_tests Runtime_Player_Unloading_tests ScriptSerialization_tests
            Runtime_Camera_tests Runtime_GfxDevice_tests Runtime_Shaders_tests Runtime_Particles_tests Runtime_Physics_tests
            Runtime_Network_WebRequest_tests Runtime_Network_Legacy_tests Runtime_Animator_tests Runtime_Animator_Controller_tests
            Runtime_GI_tests Runtime_Graphics_tests Runtime_Audio_tests Runtime_Meshes_tests)
fi
if [ "${1:-}" = "--player" ]; then
  targets=(quorl-player quorl-demo-bundle quorl-game-bundle game-seed-prefs)
fi
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORL_TSAN=ON -DQUORL_BUILD_BENCHMARKS=OFF
fi
cmake --build "$build" --parallel "${QUORL_JOBS:-$(nproc)}" --target "${targets[@]}"
# allocator_may_return_null: the allocator suites ask for sizes no heap can give to test the
# engine's out-of-memory paths; the sanitizer's malloc would stop there instead of answering null.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 allocator_may_return_null=1 suppressions=$root/scripts/sanitizers/tsan.supp ${TSAN_OPTIONS:-}"
if [ "${1:-}" = "--player" ]; then
  # The script runtime's collector stops the other threads with a signal, and the sanitizer holds
  # a signal back while its thread waits on a lock, here the collector's own: a collection that
  # another thread starts (the audio mixer runs scripts' filters) while the main thread waits to
  # allocate never sees the main thread stop and gives up ("Signals delivery fails constantly").
  # The player runs without collections; everything else it does is checked.
  export GC_DONT_GC=1
  # shellcheck source=sanitizers/player-runs.sh
  source "$root/scripts/sanitizers/player-runs.sh"
  status=0
  run_demo_player "$build" "ThreadSanitizer" || status=1
  run_game_player "$build" "ThreadSanitizer" || status=1
  exit "$status"
fi
# Tests that start the player as a process of its own run the sanitized player (build-tsan's), so
# its start-up, frames and shutdown are checked too.
# The script runtime's collector stops other threads with signals, which the sanitizer sometimes
# holds back long enough for the collector to give up ("Signals delivery fails constantly"): its
# collection tests run in the plain test run only.
# Runs that draw through Mesa are kept: the suppressions file names the driver's own races.
declare -A filters=([Platform_Vaxo_tests]="--gtest_filter=-VaxoGCTest.*")
for target in "${targets[@]}"; do
  echo "== $target (ThreadSanitizer)"
  "$build/tests/$target" --gtest_brief=1 ${filters[$target]:-}
done
