// How long cleaning one photograph of the shared corpus takes in memory,
// without the file system: load with metadata, clear the Exif, rewrite.
// Without the corpus each benchmark reports it absent and measures nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "metadata/exif/exif_data.h"
#include "metadata/exif/jpeg_image_ex.h"
#include "platform/memory_stream.h"
#include "tests/support/corpus.h"

namespace {

using namespace vorlanth;

void CleanInMemory(benchmark::State& state, const std::string& file) {
  if (const auto absence = test::CorpusAbsence()) {
    state.SkipWithError(absence->c_str());
    return;
  }
  TMemoryStream source;
  source.LoadFromFile(test::CorpusPath(file));
  for (auto _ : state) {
    source.SetPosition(0);
    TJpegImageEx image;
    image.LoadFromStream(source);
    image.ExifData().Clear(false);
    TMemoryStream out;
    image.SaveToStream(out);
    benchmark::DoNotOptimize(out.Memory());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * source.Size());
}

// A small camera file with a MakerNote, a large one, and one with XMP.
BENCHMARK_CAPTURE(CleanInMemory, Canon40D, std::string("cameras/Canon_40D.jpg"));
BENCHMARK_CAPTURE(CleanInMemory, Reconyx, std::string("cameras/Reconyx_HC500_Hyperfire.jpg"));
BENCHMARK_CAPTURE(CleanInMemory, GpsNikon, std::string("gps/DSCN0010.jpg"));
BENCHMARK_CAPTURE(CleanInMemory, BlueSquareXmp, std::string("xmp/BlueSquare.jpg"));

}  // namespace
