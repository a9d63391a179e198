// Drives "A&rchivo" as a person would: the menu's commands, the file
// dialogs and the question about unsaved changes.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/app/program_driver.h"
#include "tests/framework/modal.h"

namespace fotovuelo::testing {

// Chooses a command of "A&rchivo" with the mouse.
inline void ChooseFile(Program& p, int command) {
  QMenu* menu = OpenArchivo(p);
  ASSERT_NE(menu, nullptr);
  Choose(menu, command);
}

// Answers the next file dialog with a path, or cancels it with an empty one.
// `seen` gets the dialog's title and filter.
struct FileDialogSeen {
  QString title;
  QStringList filters;
  bool saving = false;
};
inline void AnswerFileDialog(const std::string& path, FileDialogSeen* seen = nullptr) {
  OnNextModal([path, seen](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr) << w->metaObject()->className();
    if (seen != nullptr) {
      seen->title = dialog->windowTitle();
      seen->filters = dialog->nameFilters();
      seen->saving = dialog->acceptMode() == QFileDialog::AcceptSave;
    }
    if (path.empty()) {
      dialog->reject();
      return;
    }
    dialog->selectFile(QString::fromStdString(path));
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own is protected
  });
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string Caption(Program& p) {
  return p.mainWidget.windowTitle().toStdString();
}

inline const std::string kProgramCaption =
    "Programaci\xC3\xB3n de un Vuelo Fotogram\xC3\xA9trico  -por Brundak";

}  // namespace fotovuelo::testing
