#pragma once

#include <QIcon>

namespace vorlanth {

// The 16 x 16 picture of the support button: a speech bubble, for the
// support board it opens.
QIcon SupportButtonPicture();

}  // namespace vorlanth
