#pragma once

#include <QIcon>

namespace vorlanth {

// The support button's picture (app/job/support_picture.h) as Qt's icon.
QIcon SupportButtonPicture();

}  // namespace vorlanth
