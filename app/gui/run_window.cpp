#include "app/gui/run_window.h"

#include <QApplication>
#include <string>
#include <vector>

#include "app/gui/desktop.h"
#include "app/gui/main_form.h"
#include "app/job/window_texts.h"

namespace vorlanth {

int RunWindow(int& argc, char** argv, const TFileJobWithOptions& job) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
  // Lets the desktop match the window with its desktop entry and icon.
  QApplication::setDesktopFileName(QStringLiteral("vorlanth"));
  TSystemDesktop desktop;
  TMainForm form(job, desktop);
  // Qt has taken its own options out of argv; the bytes of the rest are used
  // as they are, so a name that is not valid UTF-8 still finds its file.
  if (argc > 1) form.CleanWhenShown(std::vector<std::string>(argv + 1, argv + argc));
  form.show();
  return QApplication::exec();
}

}  // namespace vorlanth
