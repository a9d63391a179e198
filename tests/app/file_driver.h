// Drives "A&rchivo" as a person would: the menu's commands, the file
// dialogs and the question about unsaved changes.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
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

// Answers the next print dialog as a person would: chooses printing to a
// PDF file, types its path and presses "Imprimir"; or cancels it when the
// path is empty. `title` gets the dialog's title, `picture` the dialog as it
// stands before the answer.
inline void AnswerPrintDialog(const std::string& path, QString* title = nullptr,
                              QImage* picture = nullptr) {
  OnNextModal([path, title, picture](QWidget* w) {
    auto* dialog = qobject_cast<QPrintDialog*>(w);
    ASSERT_NE(dialog, nullptr) << w->metaObject()->className();
    if (title != nullptr)
      *title = dialog->windowTitle();
    if (path.empty()) {
      dialog->reject();
      return;
    }
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    ASSERT_NE(printers, nullptr);
    ASSERT_NE(file, nullptr);
    // The file is the last choice of the list of printers.
    printers->setCurrentIndex(printers->count() - 1);
    file->setText(QString::fromStdString(path));
    if (picture != nullptr)
      *picture = dialog->grab().toImage();
    dialog->accept();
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
