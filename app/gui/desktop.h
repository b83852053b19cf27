#pragma once

#include <QString>
#include <QUrl>

class QWidget;

namespace vorlanth {

// What the window asks of the desktop around it. Tests put a desktop of
// their own in its place, so that no browser starts and no box waits for
// a click.
class IDesktop {
 public:
  virtual ~IDesktop() = default;
  // Opens the address with the desktop's default handler; false when it cannot.
  virtual bool OpenUrl(const QUrl& url) = 0;
  // An error message box with one OK button, modal over parent.
  virtual void ShowError(QWidget* parent, const QString& caption, const QString& text) = 0;
  // A question box with two buttons, modal over parent: true when the user
  // chose the first, yes.
  virtual bool Ask(QWidget* parent, const QString& caption, const QString& text, const QString& yes,
                   const QString& no) = 0;
};

class TSystemDesktop : public IDesktop {
 public:
  bool OpenUrl(const QUrl& url) override;
  void ShowError(QWidget* parent, const QString& caption, const QString& text) override;
  bool Ask(QWidget* parent, const QString& caption, const QString& text, const QString& yes,
           const QString& no) override;
};

}  // namespace vorlanth
