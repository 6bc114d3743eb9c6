/*
 * Starts and ends the program and carries out its application-level commands. runApplication sets
 * up Qt and hands over to Program, whose start method loads the settings, publishes the shared
 * state, and creates the main frame and its ApplicationCommands. Commands then arrive by number:
 * handlesCommand says whether an id belongs here and is enabled, and runCommand acts on it.
 * Settings flow from the profile into the state at start-up and are written back by Program's
 * destructor, so the order of steps in both places matters.
 */
#include "app/application.h"

#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMdiArea>
#include <QPalette>

#include "app/about_dialog.h"
#include "app/command_actions.h"
#include "app/command_line.h"
#include "app/help_window.h"
#include "app/main_frame.h"
#include "app/qt_translations.h"
#include "app/recent_file_list.h"
#include "app/result_window.h"
#include "app/single_instance.h"
#include "dialogs/file_name_dialogs.h"
#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "dialogs/settings_flush.h"
#include "extprog/external_programs.h"
#include "extprog/program_menu_dialog.h"
#include "platform/number_locale.h"
#include "resources/command_ids.h"
#include "resources/strings.h"
#include "search/histories.h"
#include "search/search_options.h"
#include "view/display_settings.h"
#include "view/document_files.h"
#include "view/editor_registration_dialog.h"
#include "view/kwic_search_command.h"
#include "view/kwoc_search_command.h"
#include "view/positional_kwic_command.h"
#include "view/refine_commands.h"
#include "view/option_commands.h"
#include "view/post_process_commands.h"
#include "view/print_commands.h"
#include "view/result_document.h"
#include "view/result_view.h"

namespace mzrw::app {
namespace {

// Dialogs and message boxes: light grey with black text.
void setDialogColours() {
  // Works on a copy of the application palette and installs it for two widget classes, so the
  // default palette used by the main window stays as it is.
  QPalette palette = QApplication::palette();
  palette.setColor(QPalette::Window, QColor(192, 192, 192));
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::ButtonText, Qt::black);
  palette.setColor(QPalette::Text, Qt::black);
  // Greyed controls (button 372, a colour button while its option is off)
  // must still look greyed.
  const QColor grey(128, 128, 128);
  // The calls above set black in every colour group, Disabled included, so the grey has to be put
  // in after them.
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
    palette.setColor(QPalette::Disabled, role, grey);
  QApplication::setPalette(palette, "QDialog");
  QApplication::setPalette(palette, "QMessageBox");
}

// Starts at 1 because argument 0 is the program's own name.
std::vector<std::string> commandLineTokens(const QStringList& arguments) {
  std::vector<std::string> tokens;
  for (qsizetype i = 1; i < arguments.size(); ++i) tokens.push_back(arguments[i].toStdString());
  return tokens;
}

QStringList toQStrings(const std::vector<std::string>& files) {
  QStringList list;
  for (const std::string& file : files) list.append(QString::fromStdString(file));
  return list;
}

}  // namespace

ApplicationCommands::ApplicationCommands(CMainFrame& frame) : frame_(frame) {
  // The observer captures this object, so it must not outlive it; the destructor puts an empty one
  // in its place.
  view::setDocumentFileObserver([this](const QString& path) { noteFile(path); });
}

ApplicationCommands::~ApplicationCommands() { view::setDocumentFileObserver({}); }

void ApplicationCommands::setRecentFiles(std::vector<std::string> files) {
  // The one place where the stored list changes, so the list and the menu entries made from it
  // stay in step.
  recentFiles_ = std::move(files);
  frame_.commands().setRecentFiles(toQStrings(recentFiles_));
}

void ApplicationCommands::noteFile(const QString& nativePath) {
  // Edits a copy and passes it through setRecentFiles, which updates the menus too.
  std::vector<std::string> files = recentFiles_;
  addRecentFile(files, QFile::encodeName(nativePath).toStdString());
  setRecentFiles(std::move(files));
}

void ApplicationCommands::openWorkFile(const QString& nativePath) {
  // Both sides are compared as absolute paths. With /home/me as the current folder, "a.dat" finds
  // the window that shows "/home/me/a.dat".
  const QString wanted = QFileInfo(nativePath).absoluteFilePath();
  for (ResultWindow* window : frame_.resultWindows()) {
    const QString shown = window->document()->pathName();
    // A window whose document has no path yet cannot match and is passed over.
    if (!shown.isEmpty() && QFileInfo(shown).absoluteFilePath() == wanted) {
      frame_.clientArea()->setActiveSubWindow(window);
      return;
    }
  }
  std::shared_ptr<view::ResultDocument> document = view::readWorkFile(&frame_, wanted);
  // Without a document no window is opened.
  if (!document) return;
  ResultWindow* window = frame_.openResultWindow(document);
  // The view can be restored only once the window exists, and it is left alone when the document
  // came back without a path.
  if (!document->pathName().isEmpty()) view::restoreFromWorkFile(*window->resultView());
}

void ApplicationCommands::chooseAndOpen() {
  dialogs::FileDialogRequest request;
  request.kind = dialogs::FileDialogKind::OpenWorkFile;
  request.caption = QStringLiteral("専用形式ﾌｧｲﾙを開く");
  // The dialog starts in the folder of the newest recent file, or in the current folder while the
  // list is empty.
  request.suggested = recentFiles_.empty()
                          ? QDir::currentPath()
                          : QFileInfo(QFile::decodeName(recentFiles_.front().c_str())).absolutePath();
  if (const std::optional<QString> chosen = dialogs::chooseFileName(&frame_, request))
    openWorkFile(*chosen);
}

void ApplicationCommands::openRecentFile(int index) {
  // Ids and list length vary independently: the menu range is fixed while the list may be shorter,
  // so the index is checked here as well as in handlesCommand.
  if (index < 0 || static_cast<std::size_t>(index) >= recentFiles_.size()) return;
  // Kept in its stored form because removeRecentFile needs the list's own bytes, while path is the
  // decoded text for Qt.
  const std::string entry = recentFiles_[static_cast<std::size_t>(index)];
  const QString path = QFile::decodeName(entry.c_str());
  if (!QFileInfo::exists(path)) {
    dialogs::showMessage(&frame_, QStringLiteral("%1 が見つかりません。\n"
                                                 "以前開いたファイルの一覧から外します。")
                                      .arg(QDir::toNativeSeparators(path)));
    std::vector<std::string> files = recentFiles_;
    removeRecentFile(files, entry);
    setRecentFiles(std::move(files));
    return;
  }
  openWorkFile(path);
}

// Sets enabled only when it returns true; for a foreign id the caller's value is untouched. An id
// added to the switch needs its own case in runCommand too, which does nothing for ids it does not
// know.
bool ApplicationCommands::handlesCommand(int id, bool& enabled) const {
  if (id >= cmd::kExternalProgram1 && id < cmd::kExternalProgram1 + cmd::kExternalProgramShortcuts) {
    enabled = true;
    return true;
  }
  if (id >= cmd::kRecentFile1 && id < cmd::kRecentFile1 + cmd::kRecentFileCount) {
    // With two files in the list, the first two ids of the range are enabled and the others are
    // greyed.
    enabled = static_cast<std::size_t>(id - cmd::kRecentFile1) < recentFiles_.size();
    return true;
  }
  switch (id) {
    case cmd::kFileNew:
    case cmd::kFileOpen:
    case cmd::kAbout:
    case cmd::kAppExit:
    case cmd::kHelpContents:
    case cmd::kRegisterEditor:
    case cmd::kExternalProgramMenu:
    case cmd::kFilePrintSetup:
      enabled = true;
      return true;
    default:
      return false;
  }
}

void ApplicationCommands::runCommand(int id) {
  if (id >= cmd::kExternalProgram1 && id < cmd::kExternalProgram1 + cmd::kExternalProgramShortcuts) {
    // External programs are numbered from 1, so the first id of the range gives 1. Recent files,
    // below, are counted from 0.
    extprog::runExternalProgramCommand(&frame_, id - cmd::kExternalProgram1 + 1);
    return;
  }
  if (id >= cmd::kRecentFile1 && id < cmd::kRecentFile1 + cmd::kRecentFileCount) {
    openRecentFile(id - cmd::kRecentFile1);
    return;
  }
  switch (id) {
    case cmd::kFileNew:
      frame_.openResultWindow(view::ResultDocument::create());
      break;
    case cmd::kFileOpen:
      chooseAndOpen();
      break;
    case cmd::kAbout: {
      AboutDialog about(&frame_);
      // Blocks until the box is closed, which is why it can live on the stack.
      about.exec();
      break;
    }
    case cmd::kAppExit:
      frame_.close();
      break;
    case cmd::kRegisterEditor:
      view::runEditorRegistration(&frame_);
      break;
    case cmd::kExternalProgramMenu:
      extprog::runProgramMenu(&frame_);
      break;
    case cmd::kFilePrintSetup:
      view::runPrinterSetup(&frame_);
      break;
    case cmd::kHelpContents: {
      // One help window for the run, brought to the front when asked again.
      if (help_ == nullptr) help_ = new HelpWindow(&frame_);
      help_->show();
      help_->raise();
      help_->activateWindow();
      break;
    }
    default:
      break;
  }
}

// Constructor and destructor are defined here rather than in the header, because the unique_ptr
// members need the complete CMainFrame type, which the header only declares.
Program::Program() = default;

// The order counts. The recent files are copied out while commands_ still exists, and the frame
// goes before commands_ because it was given a raw pointer to it. The shared state stays installed
// until the settings are written.
Program::~Program() {
  qApp->removeEventFilter(&altChords_);
  // When the lock was refused nothing was loaded, so saving here would write default values into
  // the other program's settings.
  if (!started_) return;
  if (commands_) standard_.recentFiles = commands_->recentFiles();
  frame_.reset();
  commands_.reset();
  saveStandardSettings(state_.profile, standard_);
  // An unchanged profile is not written.
  if (state_.profile.isDirty()) state_.profile.flush();
  dialogs::installProgramState(nullptr);
}

bool Program::start(const QStringList& arguments) {
  // One program per settings folder; a second start ends without a word.
  const std::string settingsPath = settings::Profile::defaultPath();
  // Taken before the settings are read. On refusal started_ stays false, which tells the
  // destructor to save nothing.
  if (!lock_.acquire(std::filesystem::path(settingsPath).parent_path().string())) return false;

  state_.profile = settings::Profile::load(settingsPath);
  standard_ = loadStandardSettings(state_.profile);
  setDialogColours();
  search::loadSearchSettings(state_.profile, state_.request);
  search::LoadHistories(state_.profile, state_.histories);
  state_.runControl = &runControl_;
  state_.tabWidth = view::readTabWidth(state_.profile);
  // The drive table comes from section Drives; entries that name no folder
  // are left out.
  state_.drives = platform::DriveTable::fromEntries(state_.profile.sectionEntries("Drives"));
  // Installs a pointer to a member, so the destructor has to withdraw it. It is in place before
  // the frame and the windows are created.
  dialogs::installProgramState(&state_);
  started_ = true;
  qApp->installEventFilter(&altChords_);
  // The commands other parts of the program add to every result view.
  view::registerOptionCommands();
  view::registerKwicSearchCommand();
  view::registerPositionalKwicCommand();
  view::registerKwocSearchCommand();
  view::registerPostProcessCommands();
  view::registerDocumentFileCommands();
  view::registerPrintCommands();
  view::registerRefineCommands();

  // Created after the commands are registered, so the first result window, opened at the end of
  // this function, already finds them.
  frame_ = std::make_unique<CMainFrame>();
  commands_ = std::make_unique<ApplicationCommands>(*frame_);
  // Must precede the dispatch of kFileNew below, which is carried out by commands_.
  frame_->setApplicationLink(commands_.get());
  commands_->setRecentFiles(standard_.recentFiles);
  frame_->show();
  if (const std::string& unread = state_.profile.readError(); !unread.empty())
    dialogs::reportSettingsReadFailure(frame_.get(), settingsPath, unread);

  // Runs after the stored settings are loaded, so that switches override them. The switches are
  // written to the profile as well, which may make it dirty.
  applyCommandLine(commandLineTokens(arguments), state_.options, state_.request, state_.profile,
                   state_.drives);
  // Read back from the profile, so a switch just given counts as much as a stored value. Beep is 1
  // for silence: "/B" turns the beeps off and "/B-" turns them on.
  search::SearchOptions stored;
  search::loadOptions(state_.profile, stored);
  dialogs::setBeepsOff(stored.Beep == 1);
  if (state_.profile.isDirty()) state_.profile.flush();

  frame_->dispatch(cmd::kFileNew);
  return true;
}

int runApplication(int argc, char** argv) {
  QApplication application(argc, argv);
  // Has to follow the QApplication constructor, which on Unix sets the locale from the environment
  // and would undo an earlier choice.
  platform::useCNumberFormat();
  installQtTranslations(application);
  resources::initResources();
  application.setWindowIcon(QIcon(QStringLiteral(":/icons/mzrw.svg")));
  application.setApplicationName(QStringLiteral("mzrw"));
  // Declared after application and therefore destroyed before it; the destructor still needs qApp
  // and has widgets to delete.
  Program program;
  // A refused start counts as a normal end, with exit code 0.
  if (!program.start(QApplication::arguments())) return 0;
  return application.exec();
}

}  // namespace mzrw::app
