#include "app/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QWhatsThis>

#include "app/command_actions.h"
#include "app/frame_font.h"
#include "app/frame_settings.h"
#include "app/result_window.h"
#include "app/unsupported_options_dialog.h"
#include "app/window_tiling.h"
#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "dialogs/settings_flush.h"
#include "document/document_state.h"
#include "resources/command_ids.h"
#include "resources/command_table.h"
#include "resources/strings.h"
#include "search/run_control.h"
#include "view/result_document.h"
#include "view/result_view.h"

namespace mzrw::app {
namespace {

// How often the tool bars catch up with what the route allows; menus are
// brought up to date each time they open.
constexpr int kIdleIntervalMs = 200;
// X11 modifier bits of a key event's native state.
constexpr quint32 kLockMask = 0x02;
constexpr quint32 kNumLockMask = 0x10;
constexpr int kBorder = 4;

QRect toQRect(const PlacementRect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }
PlacementRect fromQRect(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

// What the window manager's frame adds around the client area; nothing
// while the window has no frame yet.
QMargins frameMargins(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect client = window.geometry();
  return {client.left() - frame.left(), client.top() - frame.top(),
          frame.right() - client.right(), frame.bottom() - client.bottom()};
}

search::RunControl* runControl() {
  return dialogs::hasProgramState() ? dialogs::programState().runControl : nullptr;
}

QLabel* indicator(const QString& text, QWidget* parent) {
  auto* pane = new QLabel(text, parent);
  pane->setAlignment(Qt::AlignCenter);
  pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 12);
  pane->setEnabled(false);
  return pane;
}

}  // namespace

CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent),
      area_(new QMdiArea(this)),
      commands_(new CommandActions(this)),
      route_([this] { return routeLinks(); }),
      idleTimer_(new QTimer(this)) {
  setObjectName(QStringLiteral("mainFrame"));
  setWindowTitle(QString::fromUtf8(resources::kMainWindowTitle));
  area_->setObjectName(QStringLiteral("clientArea"));
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area_->viewport()->installEventFilter(this);
  setCentralWidget(area_);

  connect(commands_, &CommandActions::commandTriggered, this, [this](int id) { dispatch(id); });
  connect(commands_, &CommandActions::menuAboutToShow, this, [this] { commands_->refresh(route_); });
  commands_->setWindowListProvider([this](QMenu* menu) { fillWindowList(menu); });
  commands_->setCheckedQuery([this](int id) -> std::optional<bool> {
    if (id == cmd::kViewToolBar && toolBar1_ != nullptr) return toolBar1_->isVisible();
    if (id == cmd::kViewStatusBar && idlePane_ != nullptr) return statusBar()->isVisible();
    return std::nullopt;
  });

  const FrameSettings bars = readFrameSettings(dialogs::programState().profile);
  if (bars.toolBar1) {
    toolBar1_ = addToolBar(QStringLiteral("ツールバー"));
    toolBar1_->setObjectName(QStringLiteral("toolBar1"));
    commands_->fillToolBar(toolBar1_, resources::toolBar1());
  }
  if (bars.toolBar2) {
    // A row of its own: beside tool bar 1 it would hide buttons behind "»"
    // at the default width.
    if (toolBar1_ != nullptr) addToolBarBreak();
    toolBar2_ = addToolBar(QStringLiteral("ツールバー2"));
    toolBar2_->setObjectName(QStringLiteral("toolBar2"));
    commands_->fillToolBar(toolBar2_, resources::toolBar2());
  }
  for (QToolBar* bar : {toolBar1_, toolBar2_}) {
    if (bar == nullptr) continue;
    bar->setIconSize(QSize(24, 24));
    bar->setFloatable(false);
  }
  if (bars.statusBar) buildStatusBar();

  savePlacement_ = bars.savePlacement;
  if (savePlacement_) {
    placement_ = readPlacement(dialogs::programState().profile, kBorder, kBorder);
    applyPlacement(placement_);
  } else {
    resize(1000, 700);
  }

  connect(area_, &QMdiArea::subWindowActivated, this, [this] {
    switchMenu();
    updateTitle();
    refreshCommands();
  });
  switchMenu();

  qApp->installEventFilter(this);
  view::CMzrwscrol::setContextMenuRoute({[this](int id) { return route_.isEnabled(id); },
                                         [this](int id) { dispatch(id); },
                                         [this](QWidget* parent) { return contextPopup(parent); }});

  connect(idleTimer_, &QTimer::timeout, this, &CMainFrame::afterIdleTick);
  idleTimer_->start(kIdleIntervalMs);
  refreshCommands();
}

CMainFrame::~CMainFrame() {
  // The base class still closes the windows; nothing of this class may hear
  // of it any more.
  disconnect(area_, nullptr, this, nullptr);
  idleTimer_->stop();
  view::CMzrwscrol::setContextMenuRoute({});
  qApp->removeEventFilter(this);
  if (!savePlacement_ || !dialogs::hasProgramState()) return;
  writePlacement(dialogs::programState().profile, currentPlacement());
  dialogs::programState().profile.flush();
}

std::vector<view::CommandTarget*> CMainFrame::routeLinks() const {
  std::vector<view::CommandTarget*> links;
  if (ResultWindow* window = activeResultWindow()) {
    links.push_back(window->resultView());
    links.push_back(dynamic_cast<view::CommandTarget*>(window->document().get()));
    links.push_back(window);
  }
  links.push_back(const_cast<CMainFrame*>(this));
  links.push_back(applicationLink_);
  return links;
}

bool CMainFrame::dispatch(int id) {
  const bool ran = route_.run(id);
  // The command may have closed this frame's last window or ended a task.
  refreshCommands();
  takeFocusBack();
  return ran;
}

void CMainFrame::takeFocusBack() {
  // A dialog that has just closed may leave no window active (the window
  // manager is told of the dialog's end and of the next one's in a race),
  // and the keys then go nowhere until a click. Windows the command opened
  // itself (the help window) keep what they have.
  if (!isVisible() || QApplication::activeModalWidget() != nullptr) return;
  QWidget* active = QApplication::activeWindow();
  if (active != nullptr && active != this) return;
  if (active == nullptr) activateWindow();
  QWidget* focus = QApplication::focusWidget();
  if (focus != nullptr && focus->isVisible() && focus->window() == this) return;
  if (ResultWindow* window = activeResultWindow())
    window->resultView()->setFocus(Qt::OtherFocusReason);
}

void CMainFrame::refreshCommands() {
  commands_->refresh(route_);
  switchMenu();
}

void CMainFrame::buildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("statusBar"));
  idlePane_ = new QLabel(QString::fromUtf8(resources::kIdleText), bar);
  idlePane_->setObjectName(QStringLiteral("messagePane"));
  bar->addWidget(idlePane_, 1);
  capsPane_ = indicator(QStringLiteral("CAP"), bar);
  numPane_ = indicator(QStringLiteral("NUM"), bar);
  scrollPane_ = indicator(QStringLiteral("SCRL"), bar);
  capsPane_->setObjectName(QStringLiteral("capsPane"));
  numPane_->setObjectName(QStringLiteral("numPane"));
  scrollPane_->setObjectName(QStringLiteral("scrollPane"));
  bar->addPermanentWidget(capsPane_);
  bar->addPermanentWidget(numPane_);
  bar->addPermanentWidget(scrollPane_);
}

ResultWindow* CMainFrame::openResultWindow(std::shared_ptr<view::ResultDocument> document) {
  auto* window = new ResultWindow(std::move(document));
  area_->addSubWindow(window);
  // Each new window a step down and right of the one before, as cascading
  // places them, so that no title bar hides another.
  const int step = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) + 4;
  const QSize client = area_->viewport()->size();
  const QSize size(std::max(320, client.width() * 3 / 4), std::max(200, client.height() * 3 / 4));
  const int room = std::max(1, std::min(client.width() - size.width(), client.height() - size.height()) / step + 1);
  const int place = static_cast<int>(area_->subWindowList().size() - 1) % room;
  window->setGeometry(QRect(QPoint(place * step, place * step), size));
  window->show();
  area_->setActiveSubWindow(window);
  window->resultView()->setFocus();
  switchMenu();
  updateTitle();
  return window;
}

ResultWindow* CMainFrame::activeResultWindow() const {
  QMdiSubWindow* active = area_->activeSubWindow();
  if (active == nullptr) active = area_->currentSubWindow();
  return qobject_cast<ResultWindow*>(active);
}

QList<ResultWindow*> CMainFrame::resultWindows() const {
  QList<ResultWindow*> windows;
  for (QMdiSubWindow* window : area_->subWindowList()) {
    if (auto* result = qobject_cast<ResultWindow*>(window)) windows.append(result);
  }
  return windows;
}

void CMainFrame::CloseAllChildren() {
  for (ResultWindow* window : resultWindows()) window->closeWithoutAsking();
  switchMenu();
  updateTitle();
}

void CMainFrame::switchMenu() {
  const bool child = !resultWindows().isEmpty();
  if (menuBuilt_ && child == childMenuShown_) return;
  // Closing the last window or opening the first one runs from inside a menu
  // of the set being replaced, so the set stays built.
  if (mainMenuEntries_.isEmpty()) {
    mainMenuEntries_ = commands_->buildMenuBarEntries(menuBar(), resources::mainMenu());
    childMenuEntries_ = commands_->buildMenuBarEntries(menuBar(), resources::childMenu());
  }
  CommandActions::showMenuBarEntries(menuBar(), child ? childMenuEntries_ : mainMenuEntries_);
  childMenuShown_ = child;
  menuBuilt_ = true;
  commands_->refresh(route_);
}

void CMainFrame::updateTitle() {
  const QString base = QString::fromUtf8(resources::kMainWindowTitle);
  ResultWindow* window = activeResultWindow();
  setWindowTitle(window == nullptr ? base : base + QStringLiteral(" - ") + window->windowTitle());
}

void CMainFrame::fillWindowList(QMenu* menu) {
  const QList<ResultWindow*> windows = resultWindows();
  if (windows.isEmpty()) return;
  ResultWindow* active = activeResultWindow();
  int number = 1;
  for (ResultWindow* window : windows) {
    const QString prefix = number <= 9 ? QStringLiteral("&%1 ").arg(number) : QStringLiteral("%1 ").arg(number);
    QAction* entry = menu->addAction(prefix + window->windowTitle());
    entry->setCheckable(true);
    entry->setChecked(window == active);
    connect(entry, &QAction::triggered, this, [this, window] {
      if (resultWindows().contains(window)) area_->setActiveSubWindow(window);
    });
    ++number;
  }
}

bool CMainFrame::handlesCommand(int id, bool& enabled) const {
  const bool hasWindows = !resultWindows().isEmpty();
  switch (id) {
    case cmd::kWindowNew:
      enabled = activeResultWindow() != nullptr;
      return true;
    case cmd::kWindowCascade:
    case cmd::kWindowTileHorizontal:
    case cmd::kWindowTileVertical:
    case cmd::kWindowArrange:
    case cmd::kCloseAll:
    case cmd::kSaveAllAsText:
    case cmd::kSaveAllAndClose:
      enabled = hasWindows;
      return true;
    case cmd::kFont:
    case cmd::kUnsupportedOptions:
    case cmd::kContextHelp:
      enabled = true;
      return true;
    case cmd::kViewToolBar:
      enabled = toolBar1_ != nullptr;
      return true;
    case cmd::kViewStatusBar:
      enabled = idlePane_ != nullptr;
      return true;
    case cmd::kCompanionHelp1:
    case cmd::kCompanionHelp2:
      // Their documents are not shipped, so they stay disabled all run.
      enabled = false;
      return true;
    default:
      return false;
  }
}

void CMainFrame::runCommand(int id) {
  switch (id) {
    case cmd::kWindowNew:
      if (ResultWindow* window = activeResultWindow()) openResultWindow(window->document());
      break;
    case cmd::kWindowCascade:
      cascade();
      break;
    case cmd::kWindowTileHorizontal:
      tile(false);
      break;
    case cmd::kWindowTileVertical:
      tile(true);
      break;
    case cmd::kWindowArrange:
      arrangeIcons();
      break;
    case cmd::kCloseAll:
      closeAllWindows();
      break;
    case cmd::kSaveAllAsText:
      saveAllModified();
      break;
    case cmd::kSaveAllAndClose:
      saveAllAndClose();
      break;
    case cmd::kFont:
      runFrameFontCommand(this);
      break;
    case cmd::kUnsupportedOptions: {
      UnsupportedOptionsDialog dialog(this);
      dialog.exec();
      break;
    }
    case cmd::kContextHelp:
      QWhatsThis::enterWhatsThisMode();
      break;
    case cmd::kViewToolBar:
      if (toolBar1_ != nullptr) toolBar1_->setVisible(!toolBar1_->isVisible());
      break;
    case cmd::kViewStatusBar:
      if (idlePane_ != nullptr) statusBar()->setVisible(!statusBar()->isVisible());
      break;
    default:
      break;
  }
}

void CMainFrame::tile(bool sideBySide) {
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* window : area_->subWindowList()) {
    if (!window->isMinimized()) windows.append(window);
  }
  const QRect client = area_->viewport()->rect();
  const std::vector<PlacementRect> rects =
      tileRects(static_cast<int>(windows.size()), fromQRect(client),
                sideBySide ? TileDirection::SideBySide : TileDirection::OneAboveTheOther);
  for (qsizetype i = 0; i < windows.size(); ++i) {
    windows[i]->showNormal();
    windows[i]->setGeometry(toQRect(rects[static_cast<std::size_t>(i)]));
  }
}

void CMainFrame::cascade() {
  // Qt's own cascade shrinks every window to its size hint; here they keep
  // most of the client area, the active one in front.
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* window : area_->subWindowList(QMdiArea::StackingOrder)) {
    if (!window->isMinimized()) windows.append(window);
  }
  if (windows.isEmpty()) return;
  const int step = windows.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr,
                                                         windows.front()) + 4;
  const std::vector<PlacementRect> rects =
      cascadeRects(static_cast<int>(windows.size()), fromQRect(area_->viewport()->rect()), step);
  for (qsizetype i = 0; i < windows.size(); ++i) {
    windows[i]->showNormal();
    windows[i]->setGeometry(toQRect(rects[static_cast<std::size_t>(i)]));
    windows[i]->raise();
  }
}

void CMainFrame::arrangeIcons() {
  QList<QMdiSubWindow*> icons;
  for (QMdiSubWindow* window : area_->subWindowList()) {
    if (window->isMinimized()) icons.append(window);
  }
  if (icons.isEmpty()) return;
  const QSize size = icons.front()->size();
  const std::vector<PlacementRect> rects = iconRowRects(
      static_cast<int>(icons.size()), size.width(), size.height(), fromQRect(area_->viewport()->rect()));
  for (qsizetype i = 0; i < icons.size(); ++i)
    icons[i]->move(toQRect(rects[static_cast<std::size_t>(i)]).topLeft());
}

bool CMainFrame::askEveryDocument() {
  // Every document is asked in turn. A Cancel keeps every window, since
  // closing the others anyway would lose what the user meant to keep; a
  // busy window does not keep the others from being asked, and goes once
  // its task has ended.
  QList<std::shared_ptr<view::ResultDocument>> asked;
  for (ResultWindow* window : resultWindows()) {
    if (asked.contains(window->document())) continue;
    asked.append(window->document());
    if (window->askToClose() == ResultWindow::CloseAnswer::Cancelled) return false;
  }
  return true;
}

void CMainFrame::closeAllWindows() {
  if (askEveryDocument()) CloseAllChildren();
}

void CMainFrame::saveAllModified() {
  // Every modified document is offered for saving; the first refusal ends
  // the round.
  QList<std::shared_ptr<view::ResultDocument>> asked;
  for (ResultWindow* window : resultWindows()) {
    if (asked.contains(window->document())) continue;
    asked.append(window->document());
    if (window->askToClose() != ResultWindow::CloseAnswer::MayClose) return;
  }
}

void CMainFrame::saveAllAndClose() {
  if (!askEveryDocument()) return;
  CloseAllChildren();
  close();
}

WindowPlacement CMainFrame::currentPlacement() const {
  WindowPlacement placement = placement_;
  placement.showCmd = isMaximized()   ? kShowMaximized
                      : isMinimized() ? kShowMinimized
                                      : kShowNormal;
  // The stored rectangle is the frame's, title bar included, so that it
  // comes back where the user left it.
  // A stored frame not yet fitted (the window started maximized) is still
  // the normal rectangle.
  const bool normal = !isMaximized() && !isMinimized();
  placement.normal = fromQRect(normal                  ? frameGeometry()
                               : pendingFrame_.isValid() ? pendingFrame_
                                                         : normalGeometry().marginsAdded(frameMargins(*this)));
  return placement;
}

void CMainFrame::fitFrameTo(int triesLeft) {
  // The window manager adds its frame only after the window is mapped;
  // until then the frame's size is not known.
  if (!pendingFrame_.isValid() || windowState() != Qt::WindowNoState) return;
  const QMargins margins = frameMargins(*this);
  if (margins.isNull()) {
    if (triesLeft > 0 && isVisible())
      QTimer::singleShot(50, this, [this, triesLeft] { fitFrameTo(triesLeft - 1); });
    return;
  }
  const QRect frame = pendingFrame_;
  pendingFrame_ = QRect();
  resize(frame.size().shrunkBy(margins));
  move(frame.topLeft());
}

void CMainFrame::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (pendingFrame_.isValid()) QTimer::singleShot(0, this, [this] { fitFrameTo(20); });
}

void CMainFrame::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // A window that started maximized gets its stored frame when restored.
  if (event->type() == QEvent::WindowStateChange && pendingFrame_.isValid() && isVisible())
    QTimer::singleShot(0, this, [this] { fitFrameTo(20); });
}

void CMainFrame::applyPlacement(const WindowPlacement& placement) {
  std::vector<PlacementRect> screens;
  if (QScreen* primary = QGuiApplication::primaryScreen())
    screens.push_back(fromQRect(primary->availableGeometry()));
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen != QGuiApplication::primaryScreen())
      screens.push_back(fromQRect(screen->availableGeometry()));
  }
  // move() places the frame, title bar included; the client area is what
  // is left inside it once the window manager's frame is known.
  const QRect frame = toQRect(visibleNormalRect(placement.normal, screens));
  const QMargins margins = frameMargins(*this);
  resize(frame.size().shrunkBy(margins));
  move(frame.topLeft());
  pendingFrame_ = margins.isNull() ? frame : QRect();
  switch (placement.showCmd) {
    case kShowMaximized:
      setWindowState(Qt::WindowMaximized);
      break;
    case kShowMinimized:
    case 6:  // minimized, another window active
    case 7:
      setWindowState(Qt::WindowMinimized);
      break;
    default:
      setWindowState(Qt::WindowNoState);
      break;
  }
}

bool CMainFrame::mayEnd() {
  if (search::RunControl* control = runControl(); control != nullptr && control->SearchBusy) {
    const std::string_view question = document::kSearchRunningQuestion;
    if (dialogs::askYesNo(this, QString::fromUtf8(question.data(),
                                                  static_cast<qsizetype>(question.size()))))
      return false;
    // The run has to come off the stack before the program can end.
    control->StopRequested = true;
    endWhenIdle_ = true;
    return false;
  }
  QList<std::shared_ptr<view::ResultDocument>> asked;
  for (ResultWindow* window : resultWindows()) {
    if (asked.contains(window->document())) continue;
    asked.append(window->document());
    if (window->askToClose() != ResultWindow::CloseAnswer::MayClose) return false;
  }
  return true;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (!mayEnd()) {
    event->ignore();
    return;
  }
  for (ResultWindow* window : resultWindows()) window->closeWithoutAsking();
  QMainWindow::closeEvent(event);
}

bool CMainFrame::atRest() const {
  // A task that has cleared its flags may still be on the stack, showing its
  // end message; windows go only once it has returned.
  if (view::CMzrwscrol::searchBusy() || QApplication::activeModalWidget() != nullptr) return false;
  for (ResultWindow* window : resultWindows()) {
    if (window->isBusy()) return false;
  }
  return true;
}

void CMainFrame::afterIdleTick() {
  if (atRest()) {
    for (ResultWindow* window : resultWindows()) {
      if (window->closePending()) window->finishPendingClose();
    }
    if (endWhenIdle_) {
      endWhenIdle_ = false;
      close();
      return;
    }
  }
  refreshCommands();
  updateTitle();
}

QMenu* CMainFrame::contextPopup(QWidget* parent) {
  QMenu* menu = commands_->createPopup(resources::contextMenu(), parent);
  menu->setObjectName(QStringLiteral("menu141"));
  commands_->refresh(route_);
  return menu;
}

void CMainFrame::showContextMenu(const QPoint& globalPos) {
  QMenu* menu = contextPopup(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(globalPos);
}

void CMainFrame::updateKeyStates(const QKeyEvent& event) {
  if (capsPane_ == nullptr) return;
  const quint32 native = event.nativeModifiers();
  if (native != 0 || event.nativeScanCode() != 0) {
    // The state before this key; a lock key's own press toggles it.
    bool caps = (native & kLockMask) != 0;
    bool num = (native & kNumLockMask) != 0;
    if (event.type() == QEvent::KeyPress && event.key() == Qt::Key_CapsLock) caps = !caps;
    if (event.type() == QEvent::KeyPress && event.key() == Qt::Key_NumLock) num = !num;
    capsPane_->setEnabled(caps);
    numPane_->setEnabled(num);
  }
  if (event.type() == QEvent::KeyPress && event.key() == Qt::Key_ScrollLock && !event.isAutoRepeat())
    scrollPane_->setEnabled(!scrollPane_->isEnabled());
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  // A key reaches its window first and then each widget up the chain;
  // the window's copy is counted once.
  if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
      watched->isWindowType()) {
    updateKeyStates(*static_cast<QKeyEvent*>(event));
    return false;
  }
  if (watched == area_->viewport() && event->type() == QEvent::ContextMenu) {
    showContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace mzrw::app
