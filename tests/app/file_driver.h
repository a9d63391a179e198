// Drives "A&rchivo" as a person would: the menu's commands, the file
// dialogs and the question about unsaved changes.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <cstdio>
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

// What a shell command writes on standard output; "(no pipe)" when it
// cannot be started.
inline std::string CommandOutput(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr)
    return "(no pipe)";
  std::string out;
  char chunk[4096];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
    out.append(chunk, got);
  pclose(pipe);
  return out;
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
