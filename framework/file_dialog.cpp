/*
 * Runs the toolkit's own file dialogs with Spanish labels and works out display and state paths.
 * Paths cross between the system's bytes and toolkit strings through QFile::encodeName and
 * decodeName. Captions and filters come in as Windows-1252. Each dialog keeps a
 * SpanishToolkitTexts alive for its whole run, so the toolkit's own texts are translated only
 * while it is open.
 */
#include "framework/file_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>
#include <algorithm>

#include "framework/detail/text.h"
#include "framework/detail/toolkit_texts.h"
#include "framework/detail/window_impl.h"
#include "framework/t_window.h"

namespace framework {

namespace {

// Sets the labels the translation file does not reach; the '&' in the accept button's label marks
// its keyboard mnemonic.
void SpanishLabels(QFileDialog& dialog, bool save) {
  dialog.setLabelText(QFileDialog::LookIn, QString::fromUtf8("Buscar en:"));
  dialog.setLabelText(QFileDialog::FileName, QString::fromUtf8("Nombre:"));
  dialog.setLabelText(QFileDialog::FileType, QString::fromUtf8("Tipo:"));
  dialog.setLabelText(QFileDialog::Accept, QString::fromUtf8(save ? "&Guardar" : "&Abrir"));
  dialog.setLabelText(QFileDialog::Reject, QString::fromUtf8("Cancelar"));
}

// Opens the dialog in the start folder, proposing the start file's name.
void StartAt(QFileDialog& dialog, const std::string& startPath, bool save) {
  // An empty start means the home folder; any other start is decoded from the system's bytes.
  const QString start = startPath.empty()
                            ? QStandardPaths::writableLocation(QStandardPaths::HomeLocation)
                            : QFile::decodeName(QByteArray::fromStdString(startPath));
  const QFileInfo startInfo(start);
  // Only an existing folder opens as it is. Any other path, including one that does not exist,
  // opens in its parent folder: "/home/u/v/a.vuelo" opens "/home/u/v" and, when saving, proposes
  // "a.vuelo".
  if (startInfo.isDir()) {
    dialog.setDirectory(start);
  } else {
    dialog.setDirectory(startInfo.absolutePath());
    if (save)
      dialog.selectFile(startInfo.fileName());
  }
}

std::optional<std::string> Run(TWindow* owner, const TFileDialogOptions& options, bool save) {
  // Lives until the function returns, so the translation covers the dialog's whole exec.
  const detail::SpanishToolkitTexts spanish;
  // The parent is null when there is no owner or its widget is already gone.
  QWidget* parent = owner != nullptr ? owner->GetImpl().widget.data() : nullptr;
  QFileDialog dialog(parent, detail::ToQt(options.caption));
  // The toolkit's dialog, not the desktop's: the same window everywhere,
  // which the program can put in Spanish and tests can drive.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Open accepts only a file that exists; save accepts any name.
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilter(detail::ToQt(options.filter));
  if (!options.defaultSuffix.empty())
    dialog.setDefaultSuffix(detail::ToQt(options.defaultSuffix));
  SpanishLabels(dialog, save);
  StartAt(dialog, options.start, save);
  // Cancelling, or accepting with nothing selected, gives no path.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

}  // namespace

std::optional<std::string> GetOpenFileName(TWindow* owner, const TFileDialogOptions& options) {
  return Run(owner, options, false);
}

std::optional<std::string> GetSaveFileName(TWindow* owner, const TFileDialogOptions& options) {
  return Run(owner, options, true);
}

std::optional<TSaveChoice> GetSaveFileNameOfType(TWindow* owner, std::string_view caption,
                                                 const std::vector<TFileType>& types,
                                                 std::size_t initial, const std::string& start) {
  // With no types there is nothing to offer, so no dialog is shown.
  if (types.empty())
    return std::nullopt;
  const detail::SpanishToolkitTexts spanish;
  QWidget* parent = owner != nullptr ? owner->GetImpl().widget.data() : nullptr;
  QFileDialog dialog(parent, detail::ToQt(caption));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  QStringList filters;
  for (const TFileType& type : types)
    filters.append(detail::ToQt(type.filter));
  dialog.setNameFilters(filters);
  // Clamps an out-of-range initial to the last type: three types and initial 7 give index 2. types
  // is known to be non-empty here.
  initial = std::min(initial, types.size() - 1);
  dialog.selectNameFilter(filters.at(static_cast<qsizetype>(initial)));
  dialog.setDefaultSuffix(QString::fromStdString(types[initial].suffix));
  // The suffix follows the type chosen.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog, &filters, &types](const QString& filter) {
                     // Maps the chosen filter's text back to its type. When two types share a
                     // filter text, indexOf finds the first one. A text not in the list leaves the
                     // suffix as it was.
                     const auto index = filters.indexOf(filter);
                     if (index >= 0) {
                       dialog.setDefaultSuffix(
                           QString::fromStdString(types[static_cast<std::size_t>(index)].suffix));
                     }
                   });
  SpanishLabels(dialog, true);
  StartAt(dialog, start, true);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  // The type reported is found the same way and falls back to initial when the filter text is not
  // in the list.
  const auto chosen = filters.indexOf(dialog.selectedNameFilter());
  return TSaveChoice{QFile::encodeName(dialog.selectedFiles().front()).toStdString(),
                     chosen >= 0 ? static_cast<std::size_t>(chosen) : initial};
}

std::string DisplayFileName(const std::string& path) {
  // "/home/u/v/a.vuelo" gives "a.vuelo".
  return detail::FromQt(QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).fileName());
}

std::string DisplayPath(const std::string& path) {
  QString shown = QFile::decodeName(QByteArray::fromStdString(path));
  const QString home = QDir::homePath();
  // The home folder must be followed by '/'. With home "/home/u", "/home/u/x" becomes "~/x", while
  // "/home/u2/x" and "/home/u" itself stay as they are.
  if (!home.isEmpty() && home != QStringLiteral("/") && shown.startsWith(home + QLatin1Char('/')))
    shown = QLatin1Char('~') + shown.mid(home.size());
  return detail::FromQt(shown);
}

std::string UserStateDirectory(std::string_view program) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericStateLocation);
#else
  // The toolkit names this folder itself only from 6.7 on; before, the rule
  // of the desktop's base directories is followed here.
  QString base = qEnvironmentVariable("XDG_STATE_HOME");
  // An empty or relative XDG_STATE_HOME is ignored, as the base-directory rule requires.
  if (base.isEmpty() || QDir::isRelativePath(base)) {
    base = QStandardPaths::writableLocation(QStandardPaths::HomeLocation) +
           QStringLiteral("/.local/state");
  }
#endif
  // The program name is read as UTF-8 and the joined path is returned in the system's spelling.
  return QFile::encodeName(
             base + QLatin1Char('/') +
             QString::fromUtf8(program.data(), static_cast<qsizetype>(program.size())))
      .toStdString();
}

}  // namespace framework
