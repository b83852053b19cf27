#include "app/gui/support_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vorlanth {

QIcon SupportButtonPicture() {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);

  QPainterPath bubble;
  bubble.addRoundedRect(QRectF(0.5, 1.5, 15, 10), 3, 3);
  QPainterPath tail;
  tail.moveTo(3.5, 10.5);
  tail.lineTo(3.5, 14.5);
  tail.lineTo(8, 10.5);
  tail.closeSubpath();
  painter.setPen(QPen(QColor(0x1f, 0x4e, 0x9a), 1));
  painter.setBrush(QColor(0x3a, 0x7b, 0xd5));
  painter.drawPath(bubble.united(tail));

  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  for (const qreal x : {4.5, 8.0, 11.5}) painter.drawEllipse(QPointF(x, 6.5), 1.2, 1.2);
  painter.end();
  return QIcon(picture);
}

}  // namespace vorlanth
