/*
 * Times a window's answers to an empty message and samples the memory and handles of its process,
 * on a thread that starts with the object. The loop adds to two lists under a mutex, so copies can
 * be taken while it runs. It ends when stop sets the flag, or by itself once a message fails and
 * the process has exited.
 */
#include "tests/soak/program_probe.h"

#include <psapi.h>

#include <optional>

namespace ostrand::soak {

namespace {

constexpr DWORD k_probe_interval_ms = 100;
constexpr unsigned long long k_memory_interval_ms = 5'000;
// Far past any bound the program keeps: a window that has not answered by
// then is stuck.
constexpr UINT k_patience_ms = 60'000;

}  // namespace

ProgramProbe::ProgramProbe(HWND window, HANDLE process)
    : window_(window), process_(process), thread_([this] { run(); }) {}

ProgramProbe::~ProgramProbe() { stop(); }

// May wait for a message still under way, up to the full patience. A second call, such as the
// destructor's, finds nothing to join.
void ProgramProbe::stop() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
}

std::vector<Answer> ProgramProbe::answers() const {
  const std::lock_guard lock(mutex_);
  return answers_;
}

std::vector<MemorySample> ProgramProbe::memory() const {
  const std::lock_guard lock(mutex_);
  return memory_;
}

void ProgramProbe::run() {
  unsigned long long next_memory = 0;
  while (!stopping_) {
    Answer answer;
    answer.sent_ms = GetTickCount64();
    DWORD_PTR result = 0;
    answer.answered = SendMessageTimeoutA(window_, WM_NULL, 0, 0, SMTO_NORMAL, k_patience_ms, &result) != 0;
    answer.took_ms = GetTickCount64() - answer.sent_ms;

    std::optional<MemorySample> sample;
    // True in the first round, as next_memory starts at 0.
    if (answer.sent_ms >= next_memory) {
      next_memory = answer.sent_ms + k_memory_interval_ms;
      PROCESS_MEMORY_COUNTERS_EX counters{};
      counters.cb = sizeof counters;
      MemorySample taken;
      taken.time_ms = answer.sent_ms;
      if (GetProcessMemoryInfo(process_, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                               sizeof counters)) {
        taken.working_set = counters.WorkingSetSize;
        taken.private_bytes = counters.PrivateUsage;
      }
      GetProcessHandleCount(process_, &taken.handles);
      sample = taken;
    }
    {
      // Locked only for the additions, so readers never wait for a slow window.
      const std::lock_guard lock(mutex_);
      answers_.push_back(answer);
      if (sample) memory_.push_back(*sample);
    }
    if (!answer.answered && WaitForSingleObject(process_, 0) == WAIT_OBJECT_0) return;
    Sleep(k_probe_interval_ms);
  }
}

}  // namespace ostrand::soak
