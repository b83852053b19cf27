#include "app/gui/run_window.h"

#include <QApplication>

#include "app/gui/desktop.h"
#include "app/gui/main_form.h"
#include "app/job/window_texts.h"

namespace vorlanth {

int RunWindow(int& argc, char** argv, const TFileJob& job) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
  TSystemDesktop desktop;
  TMainForm form(job, desktop);
  form.show();
  return QApplication::exec();
}

}  // namespace vorlanth
