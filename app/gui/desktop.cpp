#include "app/gui/desktop.h"

#include <QDesktopServices>
#include <QMessageBox>

namespace vorlanth {

bool TSystemDesktop::OpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

void TSystemDesktop::ShowError(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox::critical(parent, caption, text, QMessageBox::Ok);
}

}  // namespace vorlanth
