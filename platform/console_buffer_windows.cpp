/*
 * Sends the bytes a std::ostream puts into FBuffer to a Windows console as UTF-16. The put area
 * spans the whole buffer; overflow, sync and the destructor all empty it through WriteComplete.
 * WriteComplete converts only the prefix that ends on a whole UTF-8 character and moves any tail
 * of a cut character to the front to wait.
 */
#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/console_buffer.h"
#include "platform/unicode.h"
#include "platform/win32_text.h"

namespace vorlanth {

TConsoleBuffer::TConsoleBuffer(void* console) : FConsole(console) {
  setp(FBuffer.data(), FBuffer.data() + FBuffer.size());
}

TConsoleBuffer::~TConsoleBuffer() { WriteComplete(); }

TConsoleBuffer::int_type TConsoleBuffer::overflow(int_type character) {
  // A full buffer is emptied first; if the console refused, the character is not stored and the
  // stream sees a failure.
  if (!WriteComplete()) return traits_type::eof();
  // An end-of-file argument is only a request to empty the buffer, so a non-EOF value reports
  // success.
  if (traits_type::eq_int_type(character, traits_type::eof())) return traits_type::not_eof(character);
  *pptr() = traits_type::to_char_type(character);
  pbump(1);
  return character;
}

int TConsoleBuffer::sync() { return WriteComplete() ? 0 : -1; }

bool TConsoleBuffer::WriteComplete() {
  // The bytes put so far: from the buffer's start to the put pointer.
  const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  const std::size_t complete = CompleteUtf8Length(pending);
  const std::wstring text = WideText(pending.substr(0, complete));
  bool written = true;
  // WriteConsoleW may take fewer characters than offered, so the loop resends the rest; requiring
  // count > 0 keeps a call that writes nothing from looping forever.
  for (std::size_t done = 0; written && done < text.size();) {
    DWORD count = 0;
    written = WriteConsoleW(FConsole, text.data() + done, static_cast<DWORD>(text.size() - done), &count, nullptr) &&
              count > 0;
    done += count;
  }
  // The bytes of a character cut short move to the front to wait for the rest.
  const std::size_t kept = pending.size() - complete;
  // With complete 0 the kept bytes already stand at the front.
  if (complete > 0) std::copy(pending.begin() + static_cast<std::ptrdiff_t>(complete), pending.end(), FBuffer.begin());
  setp(FBuffer.data(), FBuffer.data() + FBuffer.size());
  // Even when the console refused, the complete bytes leave the buffer; only the cut tail stays.
  pbump(static_cast<int>(kept));
  return written;
}

}  // namespace vorlanth
