#pragma once

#include "app/win32/win32_handles.h"

namespace vorlanth {

// The support button's picture (app/job/support_picture.h) as an icon, its
// transparency kept.
TOwnedIcon SupportButtonIcon();

}  // namespace vorlanth
