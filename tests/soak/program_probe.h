// Watches the running program from outside, as a person would feel it: a
// message to its main window every 100 ms, timed until it is answered (the
// interface thread answers between its handlers, so the slowest answer is
// about the longest of them), and its memory and handle count every few
// seconds.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace ostrand::soak {

struct Answer {
  unsigned long long sent_ms = 0;  // GetTickCount64 when sent
  unsigned long long took_ms = 0;
  bool answered = false;  // false: no answer within the probe's patience
};

struct MemorySample {
  unsigned long long time_ms = 0;
  std::size_t working_set = 0;
  std::size_t private_bytes = 0;
  DWORD handles = 0;
};

class ProgramProbe {
 public:
  ProgramProbe(HWND window, HANDLE process);
  ~ProgramProbe();
  ProgramProbe(const ProgramProbe&) = delete;
  ProgramProbe& operator=(const ProgramProbe&) = delete;

  // Ends the probing; the results stay.
  void stop();
  std::vector<Answer> answers() const;
  std::vector<MemorySample> memory() const;

 private:
  void run();

  HWND window_;
  HANDLE process_;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::vector<Answer> answers_;
  std::vector<MemorySample> memory_;
  std::thread thread_;
};

}  // namespace ostrand::soak
