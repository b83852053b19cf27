// SCAFFOLD on the rewrite branch only: replaced by the block writer before merging.
#include "metadata/exif/exif_data.h"
namespace vorlanth {
void TExifData::SaveToStream(TStream&) { throw EInvalidOperation("block writer pending"); }
}  // namespace vorlanth
