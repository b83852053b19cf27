#pragma once

#include <QWidget>

namespace vorlanth {

// The base of the program's windows: whatever font a window is laid out
// with, it is drawn in the desktop's own UI font.
class TDemoForm : public QWidget {
 public:
  explicit TDemoForm(QWidget* parent = nullptr);
};

}  // namespace vorlanth
