/*
 * Picks the window's font size. Each one-line text of the language is given the room its control
 * leaves for text. The fitting search is bounded by the base font's own pixel size and the
 * smallest allowed size, and it measures each candidate with Qt's font metrics. The chosen size is
 * applied to a copy of base.
 */
#include "app/gui/fitting_font.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStyle>
#include <vector>

#include "app/job/font_fitting.h"
#include "app/job/main_form_layout.h"
#include "app/job/one_line_texts.h"

namespace vorlanth {

namespace {

// A status bar draws its message this far in from either side.
constexpr int kStatusMessageMargin = 2;

// A copy of base that differs only in its pixel size, so family, weight and style carry over to
// every trial size.
QFont AtPixels(const QFont& base, int pixels) {
  QFont font = base;
  font.setPixelSize(pixels);
  return font;
}

// The check box's caption stands right of its box and the gap after it.
TTextRoom Room(const TOneLineText& text, const QCheckBox& overwriteCheck) {
  if (text.Control == TOneLineControl::olOverwriteCheck) {
    const QStyle* style = overwriteCheck.style();
    // Indicator width plus label spacing, as the check box's current style reports them, is what
    // the caption loses from the control's width.
    const int box = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &overwriteCheck) +
                    style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &overwriteCheck);
    return {text.Text, kOvCheck1Place.Width - box, kOvCheck1Place.Height};
  }
  // Every other text is a status bar message, which loses the margin on both sides: a bar 300
  // pixels wide would leave 296 for text.
  return {text.Text, kStatusBar1Place.Width - 2 * kStatusMessageMargin, kStatusBar1Place.Height};
}

}  // namespace

QFont FittingFormFont(const QFont& base, const QCheckBox& overwriteCheck, TWindowLanguage language) {
  std::vector<TTextRoom> rooms;
  for (const TOneLineText& text : OneLineTexts(language)) rooms.push_back(Room(text, overwriteCheck));
  const int pixels =
      FittingFontSize(rooms, QFontInfo(base).pixelSize(), kSmallestFontPixels, [&](int size, const std::string& text) {
        // Fresh metrics for each trial size; the width is the text's horizontal advance and the
        // height is the font's line height.
        const QFontMetrics metrics(AtPixels(base, size));
        return TTextExtent{metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
      });
  return AtPixels(base, pixels);
}

}  // namespace vorlanth
