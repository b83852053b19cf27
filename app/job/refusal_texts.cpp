/*
 * Builds the refusal messages a batch shows, each as the file's name, a colon and the reason.
 */
#include "app/job/refusal_texts.h"

namespace vorlanth {

namespace {

// Every message goes through here, so all of them share the "name: text" shape.
std::string Named(std::string_view name, std::string_view text) { return std::string(name) + ": " + std::string(text); }

}  // namespace

std::string OutputIsInBatchText(std::string_view name, std::string_view output) {
  return Named(name, "not cleaned: its output " + std::string(output) + " is also a photo of this batch");
}

std::string SharedOutputText(std::string_view name, std::string_view other, std::string_view output) {
  return Named(name,
               "not cleaned: " + std::string(other) + " of this batch has the same output " + std::string(output));
}

std::string ReadOnlyText(std::string_view name) { return Named(name, "read-only file, not replaced"); }

std::string UnreachableText(std::string_view name, const std::error_code& error) {
  // Compares against the portable error condition, so a too-long path is recognised whatever the
  // system's own error code.
  if (error == std::errc::filename_too_long) {
    // The count is the byte length of the name as given, not a count of characters.
    return Named(name, "path too long to open (" + std::to_string(name.size()) + " bytes)");
  }
  // Any other error gives the system's own message for it.
  return Named(name, "cannot be reached: " + error.message());
}

}  // namespace vorlanth
