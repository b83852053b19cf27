/*
 * Carries out the window's desktop requests through Qt: opening addresses and showing error boxes
 * and two-button questions, each box modal over its parent and blocking until closed.
 */
#include "app/gui/desktop.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>

namespace vorlanth {

bool TSystemDesktop::OpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

void TSystemDesktop::ShowError(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox::critical(parent, caption, text, QMessageBox::Ok);
}

bool TSystemDesktop::Ask(QWidget* parent, const QString& caption, const QString& text, const QString& yes,
                         const QString& no) {
  // NoButton starts the box with no standard buttons, so the two captions added below are its only
  // choices.
  QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::NoButton, parent);
  const QAbstractButton* yesButton = box.addButton(yes, QMessageBox::AcceptRole);
  // Making no the default means that pressing Enter answers false.
  box.setDefaultButton(box.addButton(no, QMessageBox::RejectRole));
  box.exec();
  // Any way of closing the box other than the yes button gives false.
  return box.clickedButton() == yesButton;
}

}  // namespace vorlanth
