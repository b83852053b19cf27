#include "app/cli/parallel_jobs.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "app/cli/file_groups.h"
#include "platform/cancellation.h"

namespace vorlanth {

void RunFileJobs(const std::vector<std::string>& files, bool overwrite, unsigned threads, const TFileJob& job,
                 const TOutcomeTaker& take) {
  const std::vector<std::vector<std::size_t>> groups = GroupFilesThatMeet(files, overwrite);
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
  // Groups are taken in the order of their first file, so the outcomes due
  // first are the ones being worked on.
  std::atomic<std::size_t> nextGroup = 0;
  const auto work = [&] {
    for (std::size_t group = nextGroup++; group < groups.size(); group = nextGroup++) {
      for (const std::size_t index : groups[group]) RunOne(index);
    }
  };
  const std::size_t workerCount = std::min<std::size_t>(std::max(threads, 1u), groups.size());
  if (workerCount <= 1) {
    // One file at a time: no thread to hand the outcomes over, each is taken
    // as soon as those before it are.
    std::vector<bool> done(files.size());
    std::size_t due = 0;
    for (const auto& group : groups) {
      for (const std::size_t index : group) {
        RunOne(index);
        done[index] = true;
      }
      for (; due < files.size() && done[due]; ++due) take(due, outcomes[due]);
    }
    return;
  }
  std::vector<std::jthread> workers;
  workers.reserve(workerCount);
  for (std::size_t i = 0; i < workerCount; ++i) workers.emplace_back(work);

  for (std::size_t index = 0; index < files.size(); ++index) take(index, outcomes[index]);
}

}  // namespace vorlanth
