/*
 * Checks list indexes; the error message shows the rejected index.
 */
#include "platform/exceptions.h"

namespace vorlanth {

void CheckListIndex(long long index, long long count) {
  if (index < 0 || index >= count) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  }
}

}  // namespace vorlanth
