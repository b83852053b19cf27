#include <string>
#include <tuple>
#include <vector>

#include "metadata/core/exceptions.h"
#include "metadata/core/message_format.h"
#include "metadata/core/messages.h"
#include "metadata/heif/heif_layout.h"
#include "platform/exceptions.h"

namespace vorlanth {

namespace {

[[noreturn]] void Fail(const std::string& reason) {
  throw EJPEGStructureError(WithText(messages::SCleanedFileFailedCheck, reason));
}

// What must come through a cleaning: each item kept, its type and the
// length of its data, in order.
using TItemSummary = std::tuple<std::uint32_t, std::string, std::uint64_t>;

std::vector<TItemSummary> KeptItems(const THEIFSource& source, const TCleaningRules& rules) {
  const THEIFMeta& meta = source.Meta;
  std::vector<TItemSummary> items;
  for (const THEIFItem& item : meta.Items) {
    if (HEIFItemRemoved(meta, item, rules)) continue;
    const THEIFLocation* location = meta.Location(item.Id);
    items.emplace_back(item.Id, item.Type, location ? location->Length(meta.SpaceOf(*location, source.FileSize)) : 0);
  }
  return items;
}

}  // namespace

void CheckCleanedHEIF(TStream& output, const THEIFSource& source, const TCleanedHead& cleaned,
                      const TCleaningRules& rules) {
  THEIFSource written;
  try {
    written = ReadHEIFSource(output);
  } catch (const EJPEGStructureError& e) {
    Fail(e.Message());
  }
  if (!cleaned.Changed) {
    if (written.Boxes != source.Boxes || written.Meta.Bytes != source.Meta.Bytes) {
      throw EWriteError("The copy is not its source");
    }
    return;
  }
  for (const THEIFItem& item : written.Meta.Items) {
    if (!HEIFItemRemoved(written.Meta, item, rules)) continue;
    Fail(HEIFItemRole(written.Meta, item) == THEIFItemRole::hrExif
             ? std::string(messages::SCheckExifLeft)
             : WithText(messages::SCheckSegmentLeft, item.Kind()));
  }
  for (const THEIFBox& box : written.Boxes) {
    if (rules.RemoveEverything && box.Type == "uuid") Fail(WithText(messages::SCheckSegmentLeft, "uuid"));
  }
  if (written.Meta.PrimaryItem != source.Meta.PrimaryItem || KeptItems(written, rules) != KeptItems(source, rules)) {
    Fail(messages::SCheckPictureItemsLost);
  }
}

}  // namespace vorlanth
