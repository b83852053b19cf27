#pragma once

#include <QFont>

#include "app/job/window_texts.h"

class QCheckBox;

namespace vorlanth {

// The window's font: base at the largest pixel size, not above base's own,
// at which the check box's caption and every status text of the language
// fit their controls whole, as Qt measures them.
QFont FittingFormFont(const QFont& base, const QCheckBox& overwriteCheck, TWindowLanguage language);

}  // namespace vorlanth
