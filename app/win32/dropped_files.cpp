#include "app/win32/dropped_files.h"

#include "platform/win32_text.h"

namespace vorlanth {

namespace {

constexpr UINT kCountQuery = 0xFFFFFFFF;

}  // namespace

std::vector<std::string> DroppedFileNames(HDROP drop) {
  const UINT count = DragQueryFileW(drop, kCountQuery, nullptr, 0);
  std::vector<std::string> names;
  names.reserve(count);
  for (UINT i = 0; i < count; ++i) {
    std::wstring name(DragQueryFileW(drop, i, nullptr, 0), L'\0');
    // The length asked for counts the terminating zero, which the string keeps beyond its size.
    const UINT length = DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size() + 1));
    name.resize(length);
    names.push_back(Utf8Text(name));
  }
  return names;
}

}  // namespace vorlanth
