// Turns a dialog template into widgets.
#pragma once

#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QRect>
#include <QString>
#include <map>

#include "framework/t_module.h"

namespace framework::detail {

// Dialog units of a font: across, a quarter of the average width of the
// letters; down, an eighth of the character height.
struct DialogUnits {
  int baseX = 0;
  int baseY = 0;
  static DialogUnits Of(const QFont& font);
  QRect ToPixels(const TDialogRect& rect) const;
};

// The font a template asks for, "Courier" as Liberation Mono (its metric
// twin).
QFont DialogFont(const TDialogTemplate& dialogTemplate);

// Makes the template's controls as children of dialog, sized from the
// dialog's font, in template order (tab order and groups included), with
// their tooltips; push buttons send their number as a command to the
// dialog's window object. Returns the controls by number.
std::map<int, QPointer<QWidget>> BuildControls(QDialog& dialog,
                                               const TDialogTemplate& dialogTemplate);

// The status line (style::kStatusLine) of the dialog that holds widget, or
// null when it has none.
QLabel* StatusLineOf(const QWidget& widget);
// Puts text in that status line, if there is one; an empty text clears it.
void ShowStatus(const QWidget& widget, const QString& text);

}  // namespace framework::detail
