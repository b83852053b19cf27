#pragma once

#include <cstddef>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "app/job/file_job.h"

namespace vorlanth {

// Receives the outcome of file number index; get() waits for it and raises
// the exception that the job raised.
using TOutcomeTaker = std::function<void(std::size_t index, std::future<TFileResult>& outcome)>;

// Cleans files with job on up to threads threads and hands the outcomes to
// take on the calling thread, in the order of files, as soon as each is
// due. The files must touch no common file (as PlanBatch leaves them), since
// any two may be cleaned at the same time. A failing file does not stop the
// others; a cancellation request does: the files not begun by then raise
// ECancelled, as does a file that the job gave up for it.
void RunFileJobs(const std::vector<std::string>& files, bool overwrite, unsigned threads, const TFileJob& job,
                 const TOutcomeTaker& take);

}  // namespace vorlanth
