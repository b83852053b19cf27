/*
 * Puts "NAME: " before a failure message unless it already begins with it.
 */
#include "app/job/file_message.h"

namespace vorlanth {

std::string MessageNamingFile(const std::string& fileName, const std::string& message) {
  const std::string prefix = fileName + ": ";
  return message.starts_with(prefix) ? message : prefix + message;
}

}  // namespace vorlanth
