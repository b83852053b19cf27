#pragma once

#include "metadata/exif/exif_data.h"
#include "platform/scope_guard.h"

namespace vorlanth {

// Runs body inside one update bracket of data, so its changes reach OnChange
// once at most; the bracket closes also when body raises. Without a container
// body simply runs.
template <class Body>
void InUpdateBracket(TCustomExifData* data, Body&& body) {
  if (data == nullptr) {
    body();
    return;
  }
  data->BeginUpdate();
  TScopeGuard endUpdate([data] { data->EndUpdate(); });
  body();
}

}  // namespace vorlanth
