#pragma once

#include "app/job/window_texts.h"
#include "app/win32/win32_handles.h"

namespace vorlanth {

// base at the largest height, not above its own, at which the check box's
// caption and every status text of the language fit their controls whole,
// measured with GetTextExtentPoint32W on the screen.
LOGFONTW FittingFormFont(const LOGFONTW& base, TWindowLanguage language);

// What a check box takes of its width before its caption, drawn in the
// font selected into canvas: the box, and the gap of half a digit that the
// system leaves after it.
int CheckBoxCaptionOffset(HDC canvas);

// What a status bar in simple mode keeps of its width on each side of its
// text: its border's edge and the gap inside it.
inline constexpr int kStatusTextInset = 4;

}  // namespace vorlanth
