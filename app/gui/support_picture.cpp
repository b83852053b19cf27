#include "app/gui/support_picture.h"

#include <QImage>
#include <QPixmap>

#include "app/job/support_picture.h"

namespace vorlanth {

QIcon SupportButtonPicture() {
  const TSupportPicture pixels = SupportButtonPixels();
  // Format_ARGB32 holds each pixel as 0xAARRGGBB, as the picture does.
  const QImage picture(reinterpret_cast<const uchar*>(pixels.data()), kSupportPictureSize, kSupportPictureSize,
                       QImage::Format_ARGB32);
  return QIcon(QPixmap::fromImage(picture.copy()));
}

}  // namespace vorlanth
