#include "app/cli/parallel_jobs.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/cancellation.h"

namespace vorlanth {

void RunFileJobs(const std::vector<std::string>& files, bool overwrite, unsigned threads, const TFileJob& job,
                 const TOutcomeTaker& take) {
  std::vector<std::promise<TFileResult>> promises(files.size());
  std::vector<std::future<TFileResult>> outcomes;
  outcomes.reserve(files.size());
  for (auto& promise : promises) outcomes.push_back(promise.get_future());

  const auto RunOne = [&](std::size_t index) {
    try {
      // Once a cancellation is requested every file not begun is given up.
      StopIfCancelled();
      promises[index].set_value(job(files[index], overwrite));
    } catch (...) {
      promises[index].set_exception(std::current_exception());
    }
  };
  const std::size_t workerCount = std::min<std::size_t>(std::max(threads, 1u), files.size());
  if (workerCount <= 1) {
    // One file at a time: no thread to hand the outcomes over.
    for (std::size_t index = 0; index < files.size(); ++index) {
      RunOne(index);
      take(index, outcomes[index]);
    }
    return;
  }
  // Files are taken in their order, so the outcomes due first are the ones
  // being worked on.
  std::atomic<std::size_t> next = 0;
  const auto work = [&] {
    for (std::size_t index = next++; index < files.size(); index = next++) RunOne(index);
  };
  std::vector<std::jthread> workers;
  workers.reserve(workerCount);
  for (std::size_t i = 0; i < workerCount; ++i) workers.emplace_back(work);

  for (std::size_t index = 0; index < files.size(); ++index) take(index, outcomes[index]);
}

}  // namespace vorlanth
