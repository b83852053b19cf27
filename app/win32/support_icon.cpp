#include "app/win32/support_icon.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "app/job/support_picture.h"
#include "platform/exceptions.h"
#include "platform/win32_text.h"

namespace vorlanth {

TOwnedIcon SupportButtonIcon() {
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = kSupportPictureSize;
  // Negative: rows from the top, as the picture holds them.
  format.bmiHeader.biHeight = -kSupportPictureSize;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  // Each pixel is 0xAARRGGBB in memory order B, G, R, A: as the system's
  // 32-bit colours with alpha.
  const TOwnedBitmap color(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
  // The alpha of the colours decides where they are drawn; the mask, all
  // zeros (one bit a pixel), only has to be there.
  const std::array<std::uint8_t, kSupportPictureSize * kSupportPictureSize / 8> maskBits{};
  const TOwnedBitmap mask(CreateBitmap(kSupportPictureSize, kSupportPictureSize, 1, 1, maskBits.data()));
  if (!color || !mask) throw Exception("Cannot make the support button's picture. " + SystemErrorText(GetLastError()));
  const TSupportPicture pixels = SupportButtonPixels();
  std::copy(pixels.begin(), pixels.end(), static_cast<std::uint32_t*>(bits));

  ICONINFO parts{};
  parts.fIcon = TRUE;
  parts.hbmColor = color.get();
  parts.hbmMask = mask.get();
  TOwnedIcon icon(CreateIconIndirect(&parts));
  if (!icon) throw Exception("Cannot make the support button's picture. " + SystemErrorText(GetLastError()));
  return icon;
}

}  // namespace vorlanth
