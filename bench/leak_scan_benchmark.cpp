// What the leak scan of a cleaned file costs beside copying that file, on a
// large photo and on the whole shared corpus, with the page cache warm:
// copying the file (as the engine does, inside the kernel), reading it in
// blocks (the floor of any scan that reads the picture data), the full scan
// and the scan that stops at the picture data.
//
// The large photo is noise of 6000 x 4000 pixels encoded by the image class
// into a temporary folder, or the file that VORLANTH_BENCH_LARGE_JPEG names.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "metadata/scan/leak_scan.h"
#include "platform/bitmap.h"
#include "platform/file_stream.h"
#include "platform/jpeg_image.h"
#include "tests/support/corpus.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace vorlanth;

std::string MakeLargePhoto(const test::TTempFolder& folder) {
  if (const char* named = std::getenv("VORLANTH_BENCH_LARGE_JPEG"); named != nullptr && *named != '\0') return named;
  TBitmap noise(6000, 4000);
  std::mt19937 random(7);
  for (int y = 0; y < noise.Height(); ++y) {
    for (std::uint8_t& byte : noise.ScanLine(y)) byte = static_cast<std::uint8_t>(random());
  }
  TJPEGImage image;
  image.Assign(noise);
  const std::string name = folder.PathOf("large.jpg");
  image.SaveToFile(name);
  return name;
}

const test::TTempFolder& Folder() {
  static const test::TTempFolder folder;
  return folder;
}

const std::vector<std::string>& LargePhoto() {
  static const std::vector<std::string> files{MakeLargePhoto(Folder())};
  return files;
}

const std::vector<std::string>& Corpus() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> names;
    if (!test::CorpusAbsence()) {
      for (const auto& path : test::CorpusJpegFiles()) names.push_back(path.string());
    }
    return names;
  }();
  return files;
}

std::int64_t TotalSize(const std::vector<std::string>& files) {
  std::int64_t size = 0;
  for (const std::string& file : files) size += static_cast<std::int64_t>(std::filesystem::file_size(file));
  return size;
}

// Runs step over every file per iteration, after one warming pass.
template <class Step>
void OverFiles(benchmark::State& state, const std::vector<std::string>& files, Step step) {
  if (files.empty()) {
    state.SkipWithError("the photograph corpus is absent");
    return;
  }
  for (const std::string& file : files) step(file);
  for (auto _ : state) {
    for (const std::string& file : files) step(file);
  }
  state.SetBytesProcessed(state.iterations() * TotalSize(files));
}

void Copy(benchmark::State& state, const std::vector<std::string>& (*files)()) {
  const std::string copy = Folder().PathOf("copy.jpg");
  OverFiles(state, files(), [&](const std::string& file) {
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
  });
}

void Read(benchmark::State& state, const std::vector<std::string>& (*files)()) {
  std::vector<std::uint8_t> block(1 << 16);
  OverFiles(state, files(), [&](const std::string& file) {
    TFileStream stream(file, TFileMode::fmOpenRead);
    while (stream.Read(block.data(), block.size()) > 0) {
    }
  });
}

void FullScan(benchmark::State& state, const std::vector<std::string>& (*files)()) {
  OverFiles(state, files(), [](const std::string& file) {
    TFileStream stream(file, TFileMode::fmOpenRead);
    benchmark::DoNotOptimize(ScanJPEGForLeaks(stream));
  });
}

BENCHMARK_CAPTURE(Copy, LargePhoto, LargePhoto)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, LargePhoto, LargePhoto)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FullScan, LargePhoto, LargePhoto)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Copy, Corpus, Corpus)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, Corpus, Corpus)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FullScan, Corpus, Corpus)->Unit(benchmark::kMillisecond);

}  // namespace
