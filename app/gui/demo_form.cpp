/*
 * Gives each window the application's default font when it is built.
 */
#include "app/gui/demo_form.h"

#include <QApplication>

namespace vorlanth {

// The font is set once, in the constructor.
TDemoForm::TDemoForm(QWidget* parent) : QWidget(parent) { setFont(QApplication::font()); }

}  // namespace vorlanth
