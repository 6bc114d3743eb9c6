/*
 * Shows the document's current result set in a scrolling view and carries out the commands that
 * act on it. The vertical scroll bar counts lines and the horizontal one pixels; painting turns
 * both into a range of lines and columns, lays out each line in a shared buffer and draws it cell
 * by cell. Commands come in through handlesCommand and runCommand, from outside or from the
 * context menu. Whatever changes the set, the font or the viewport size has to renew the scroll
 * ranges, since painting starts from the scroll bar values. Without program state the view works
 * on defaults and stores nothing.
 */
#include "view/result_view.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <span>
#include <utility>

#include <QColorDialog>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPaintEvent>
#include <QScrollBar>

#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "dialogs/ui_text.h"
#include "document/refine.h"
#include "resources/command_ids.h"
#include "resources/command_table.h"
#include "resources/menu_text.h"
#include "search/run_control.h"
#include "view/clipboard_transfer_dialog.h"
#include "view/display_options_dialog.h"
#include "view/editor_launch.h"
#include "view/font_chooser_dialog.h"
#include "view/result_document.h"
#include "dialogs/settings_flush.h"
#include "view/transfer_text.h"
#include "view/view_commands.h"

namespace mzrw::view {
namespace {

using document::ResultKind;

// One route shared by all views in the process, handed out by reference so that the setter can
// replace it. An empty function in it means the view does that part itself. The two chooser
// functions below work the same way.
CMzrwscrol::Route& contextRoute() {
  static CMzrwscrol::Route route;
  return route;
}

CMzrwscrol::FontChooser& fontChooser() {
  static CMzrwscrol::FontChooser chooser;
  return chooser;
}

CMzrwscrol::ColourChooser& colourChooser() {
  static CMzrwscrol::ColourChooser chooser;
  return chooser;
}

// Maps a show command to its result set. Both handlesCommand and runCommand ask here first, so a
// new set needs its command added only in this switch; nullopt means the id is some other kind of
// command.
std::optional<ResultKind> kindOfShowCommand(int id) {
  switch (id) {
    case cmd::kShowSearchResult: return ResultKind::SearchResult;
    case cmd::kShowExtracted: return ResultKind::Extracted;
    case cmd::kShowSorted: return ResultKind::Sorted;
    case cmd::kShowColloq: return ResultKind::Colloq;
    case cmd::kShowSpreadsheet: return ResultKind::Spreadsheet;
    case cmd::kShowWordList: return ResultKind::WordList;
    default: return std::nullopt;
  }
}

QString utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Points into the program state and is null where there is none, so callers must check it before
// reading or writing settings.
settings::Profile* profile() {
  return dialogs::hasProgramState() ? &dialogs::programState().profile : nullptr;
}

int tabWidth() {
  return dialogs::hasProgramState() ? dialogs::programState().tabWidth
                                    : kDefaultTabWidth;
}

// Stand-in for a byte sequence with no Unicode form: a box as wide as its
// columns, unlike any character the font has.
void drawStandIn(QPainter& painter, int x, int y, int width, int height,
                 const QColor& colour) {
  const QRect box(x + 1, y + height / 6, width - 3, height - height / 3 - 1);
  painter.setPen(colour);
  painter.drawRect(box);
}

}  // namespace

// Takes a number from the document, loads colours and fonts, then connects to the document's
// signals. The title and the scroll ranges come last because they need the view number and the
// font's cell size.
CMzrwscrol::CMzrwscrol(std::shared_ptr<ResultDocument> document, QWidget* parent)
    : QAbstractScrollArea(parent), document_(std::move(document)) {
  Q_ASSERT(document_);
  // Qt no longer clears the viewport before a paint, so paintLines must fill the whole area
  // itself.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  viewNumber_ = document_->attachView();
  if (const settings::Profile* settings = profile()) {
    colours_ = readViewColours(*settings);
    highlightKeyword1_ = readKeyword1Highlight(*settings);
    // The default is in place before the stored font is read over it.
    displayFont_ = defaultDisplayFont();
    readDisplayFont(*settings, displayFont_);
  } else {
    displayFont_ = defaultDisplayFont();
  }
  viewFont_ = makeViewFont(displayFont_.record);
  setFont(viewFont_.font);
  // A further window on a document that shows its spreadsheet set draws it
  // as such.
  state_.spreadsheetDisplay = document_->core().currentKind() == ResultKind::Spreadsheet;
  connect(document_.get(), &ResultDocument::contentChanged, this, [this] {
    updateScrollRanges();
    viewport()->update();
  });
  connect(document_.get(), &ResultDocument::titleChanged, this, &CMzrwscrol::updateTitle);
  connect(document_.get(), &ResultDocument::viewsChanged, this, &CMzrwscrol::updateTitle);
  updateTitle();
  updateScrollRanges();
}

CMzrwscrol::~CMzrwscrol() {
  // Disconnecting first keeps any signal the document sends during detachView from reaching a view
  // that is being destroyed. The document itself may live on with other views.
  disconnect(document_.get(), nullptr, this, nullptr);
  document_->detachView();
}

bool CMzrwscrol::searchBusy() {
  return dialogs::hasProgramState() && dialogs::programState().runControl != nullptr &&
         dialogs::programState().runControl->SearchBusy;
}

// Returns whether the view knows the command and sets `enabled` only in that case; on false,
// `enabled` keeps the caller's value. Built-in ids are matched before the added ones, so an added
// command cannot replace a built-in one.
bool CMzrwscrol::handlesCommand(int id, bool& enabled) const {
  const document::CMzrwDoc& doc = document_->core();
  if (const auto kind = kindOfShowCommand(id)) {
    enabled = document::canShowKind(doc, *kind);
    return true;
  }
  switch (id) {
    case cmd::kBack:
      enabled = document::canBack(state_, doc, searchBusy());
      return true;
    case cmd::kClear:
      enabled = document::canClear(doc);
      return true;
    case cmd::kPrepareToAppend:
      enabled = document::canPrepareToAppend(doc);
      return true;
    case cmd::kEditCopy:
      // This looks at the search result set, while copyToClipboard takes the shown set, which is
      // why that method checks for an empty set again.
      enabled = !doc.results(ResultKind::SearchResult).IsEmpty();
      return true;
    case cmd::kStopSearch:
    case cmd::kFont:
    case cmd::kDisplayOptions:
    case cmd::kTextColour:
    case cmd::kBackgroundColour:
      enabled = true;
      return true;
    default:
      break;
  }
  if (const ViewCommand* added = findViewCommand(id)) {
    // An added command without an enabling function counts as enabled.
    enabled = !added->enabled || added->enabled(*this);
    return true;
  }
  return false;
}

// Does not ask whether the command is enabled; a caller that needs this checks handlesCommand
// first, as the context menu does. An id that nobody knows is ignored.
void CMzrwscrol::runCommand(int id) {
  if (const auto kind = kindOfShowCommand(id)) {
    showSet(*kind);
    return;
  }
  switch (id) {
    case cmd::kBack: goBack(); return;
    case cmd::kClear: clearResults(); return;
    case cmd::kPrepareToAppend: state_.prepareToAppend(); return;
    case cmd::kStopSearch: stopSearch(); return;
    case cmd::kEditCopy: copyToClipboard(); return;
    case cmd::kFont: chooseFont(); return;
    case cmd::kDisplayOptions: displayOptions(); return;
    case cmd::kTextColour: chooseColour(false); return;
    case cmd::kBackgroundColour: chooseColour(true); return;
    default: break;
  }
  if (const ViewCommand* added = findViewCommand(id)) {
    // Copied: the command may replace its own registry entry while it runs.
    const auto run = added->run;
    if (run) run(*this);
  }
}

void CMzrwscrol::refresh() { document_->refreshViews(); }

void CMzrwscrol::setDisplayFont(const DisplayFont& font) {
  displayFont_ = font;
  // The cell size and line pitch come from this view font, so it must be rebuilt before the scroll
  // ranges are worked out.
  viewFont_ = makeViewFont(font.record);
  setFont(viewFont_.font);
  updateScrollRanges();
  viewport()->update();
}

void CMzrwscrol::setColours(const ViewColours& colours) {
  colours_ = colours;
  viewport()->update();
}

const document::CExStringList& CMzrwscrol::shownSet() const {
  return document_->core().currentResults();
}

bool CMzrwscrol::drawsSpreadsheet() const {
  // The set drawn decides, not this view's flag: another view of the same
  // document may have switched sets, and tab stops belong to the
  // spreadsheet set alone.
  return document_->core().currentKind() == ResultKind::Spreadsheet;
}

std::size_t CMzrwscrol::lineCount() const { return shownSet().GetCount(); }

int CMzrwscrol::firstVisibleLine() const { return verticalScrollBar()->value(); }

int CMzrwscrol::lineTop(std::size_t index) const {
  return static_cast<int>(static_cast<long long>(index) - firstVisibleLine()) *
             viewFont_.linePitch() +
         1;
}

void CMzrwscrol::scrollToLine(std::size_t index) {
  verticalScrollBar()->setValue(static_cast<int>(std::min<std::size_t>(index, INT_MAX)));
}

void CMzrwscrol::scrollToStart() {
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  viewport()->update();
}

// Recomputes both scroll bars from the shown set, the view font and the viewport size. Setting a
// range also pulls the current value into it, so a shorter set cannot leave the view scrolled past
// its end.
void CMzrwscrol::updateScrollRanges() {
  const int pitch = viewFont_.linePitch();
  const int width = viewFont_.cellWidth;
  // Every line can be reached: the vertical bar counts lines, not pixels.
  const std::size_t lines = lineCount();
  // Only whole lines count, so the last line can be scrolled fully into sight. A viewport 500 high
  // with a pitch of 18 holds 27; 1000 lines then give a maximum of 973.
  const int fullLines = std::max(1, viewport()->height() / pitch);
  const long long lastTop = static_cast<long long>(lines) - fullLines;
  QScrollBar* vertical = verticalScrollBar();
  vertical->setRange(0, static_cast<int>(std::clamp<long long>(lastTop, 0, INT_MAX)));
  vertical->setSingleStep(1);
  vertical->setPageStep(fullLines);

  long long columns = shownSet().GetMaxLength() + 2;
  // A spreadsheet is given room for at least 15 tab stops, since a tab is one stored character but
  // can span many columns. With a tab width of 8 that is 122 columns.
  if (drawsSpreadsheet()) columns = std::max<long long>(columns, 15LL * tabWidth() + 2);
  // An empty set has no width, so the horizontal bar gets an empty range.
  const long long total = lines == 0 ? 0 : columns * width;
  QScrollBar* horizontal = horizontalScrollBar();
  horizontal->setRange(0, static_cast<int>(std::clamp<long long>(
                              total - viewport()->width(), 0, INT_MAX)));
  horizontal->setSingleStep(width);
  horizontal->setPageStep(std::max(width, viewport()->width()));
}

void CMzrwscrol::updateTitle() {
  QString title = document_->title();
  // The number appears only while the document has several views; viewsChanged brings every view
  // here when that may have changed.
  if (document_->viewCount() > 1) title += QStringLiteral(":%1").arg(viewNumber_);
  setWindowTitle(title);
}

void CMzrwscrol::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  paintLines(painter, viewport()->size());
}

// Draws in layers: the background over the whole area, then for each line the keyword 1 mark, then
// highlight backgrounds and text. A later layer covers an earlier one, so the mark must be filled
// before drawLine.
void CMzrwscrol::paintLines(QPainter& painter, const QSize& size) {
  const QColor background = toQColor(colours_.background);
  painter.fillRect(QRect(QPoint(0, 0), size), background);
  const document::CExStringList& set = shownSet();
  const std::size_t count = set.GetCount();
  if (count == 0) return;
  painter.setFont(viewFont_.font);

  const int pitch = viewFont_.linePitch();
  const int width = viewFont_.cellWidth;
  const int xOffset = horizontalScrollBar()->value();
  const int leftColumn = xOffset / width;
  // The two extra columns cover cells cut by the left and right edges. With an offset of 100, a
  // width of 640 and cells of 8, drawing starts at column 12 and layout stops at 94.
  const std::size_t stopColumn =
      static_cast<std::size_t>((xOffset + size.width()) / width + 2);
  const std::size_t first = static_cast<std::size_t>(firstVisibleLine());
  const std::size_t visible = static_cast<std::size_t>(size.height() / pitch + 2);
  // If the set has shrunk below the scroll position, `first` is not below `end` and no line is
  // drawn.
  const std::size_t end = std::min(count, first + visible);
  const bool spreadsheet = drawsSpreadsheet();
  const int tabs = tabWidth();
  // Built once per paint, not per line, because it gathers keyword 1's words from the settings.
  const document::Keyword1Marker marker = keyword1Marker();
  const QColor mark = toQColor(colours_.keyword1Background);
  int y = 1;
  for (std::size_t index = first; index < end; ++index, y += pitch) {
    const std::string_view line = set.line(index);
    // layout_ is overwritten for each line, so a line must be drawn before the next one is laid
    // out.
    layoutLine(line, spreadsheet, tabs, stopColumn, layout_);
    if (marker.marksAnything()) {
      if (const auto span = marker.span(line)) {
        // The marker finds bytes of the stored line; cellsOf turns them into screen columns.
        const CellSpan cells = cellsOf(line, *span);
        painter.fillRect(QRect(static_cast<int>(cells.first) * width - xOffset, y,
                               static_cast<int>(cells.count) * width, viewFont_.charHeight),
                         mark);
      }
    }
    drawLine(painter, layout_, y, xOffset, leftColumn);
  }
}

document::Keyword1Marker CMzrwscrol::keyword1Marker() const {
  // Only concordance lines of a KWIC search have keyword 1 at one column.
  const ResultKind kind = document_->core().currentKind();
  // Extracting and sorting keep the concordance lines, so those two sets are marked as well as the
  // search result.
  const bool concordance = kind == ResultKind::SearchResult || kind == ResultKind::Extracted ||
                           kind == ResultKind::Sorted;
  if (!highlightKeyword1_ || !concordance || state_.searchType != document::SearchType::Kwic ||
      state_.keyword1.empty())
    return {};
  const settings::Profile* settings = profile();
  // The words to mark need the settings, so without them the default marker is returned, which
  // marks nothing.
  if (settings == nullptr) return {};
  return {state_.prefixFormat, state_.kw1Column,
          document::keyword1Words(*settings, state_.keyword1, state_.keyword1Group),
          state_.keyword1Pattern};
}

// Draws one laid-out line run by run. Characters are gathered into `text` as long as the font
// keeps to the columns, and a gathered piece is drawn at the column of its first cell, so any
// drift ends where the next piece starts.
void CMzrwscrol::drawLine(QPainter& painter, const LineLayout& layout, int y,
                          int xOffset, int leftColumn) {
  const int width = viewFont_.cellWidth;
  const int height = viewFont_.charHeight;
  const int baseline = y + viewFont_.ascent;
  QString text;
  for (const LineRun& run : layout.runs) {
    // Highlighted pieces take the pair HlTxtColor (background) and
    // HlBkColor (text).
    const QColor ink = toQColor(run.highlight ? colours_.highlightText : colours_.text);
    const std::size_t endCell = run.firstCell + run.cellCount;
    if (run.highlight && run.cellCount > 0) {
      const ScreenCell& a = layout.cells[run.firstCell];
      // The last cell may be two columns wide, so its width is added to find the right edge. With
      // cells of 8, a run from column 10 to a wide cell at column 13 is filled from 80 to 120.
      const ScreenCell& b = layout.cells[endCell - 1];
      const int x0 = static_cast<int>(a.column) * width - xOffset;
      const int x1 = static_cast<int>(b.column + b.columns) * width - xOffset;
      painter.fillRect(QRect(x0, y, x1 - x0, height), toQColor(colours_.highlightBackground));
    }
    painter.setPen(ink);
    // Text runs of one call where the font keeps to its columns; otherwise
    // every character at its own column.
    std::size_t runStart = run.firstCell;
    text.clear();
    // Draws what has been gathered and makes `cellEnd` the start of the next piece. It must be
    // called before skipping a cell, or the following text would be drawn at the wrong column.
    auto flush = [&](std::size_t cellEnd) {
      if (!text.isEmpty()) {
        const int x = static_cast<int>(layout.cells[runStart].column) * width - xOffset;
        painter.drawText(QPoint(x, baseline), text);
        text.clear();
      }
      runStart = cellEnd;
    };
    for (std::size_t i = run.firstCell; i < endCell; ++i) {
      const ScreenCell& cell = layout.cells[i];
      // Skips cells that end before the left column. With column 12 at the left, a single-width
      // cell at 10 is skipped and one at 11 is still drawn.
      if (static_cast<long long>(cell.column) + cell.columns < leftColumn) {
        flush(i + 1);
        continue;
      }
      if (cell.replaced || cell.tab) {
        // A tab draws nothing; it only ends the piece, so that the text after it starts at its own
        // column.
        flush(i + 1);
        if (cell.replaced)
          drawStandIn(painter, static_cast<int>(cell.column) * width - xOffset, y,
                      cell.columns * width, height, ink);
        continue;
      }
      if (!viewFont_.exactColumns || !viewFont_.fitsColumns(cell.ch, cell.columns)) {
        // The first flush draws the text before this character, the second draws the character
        // alone, so its odd width cannot shift its neighbours.
        flush(i);
        text.append(QChar(cell.ch));
        flush(i + 1);
        continue;
      }
      text.append(QChar(cell.ch));
    }
    flush(endCell);
  }
}

void CMzrwscrol::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollRanges();
}

// The vertical distance is in lines, not pixels, so the viewport is repainted whole instead of
// being shifted.
void CMzrwscrol::scrollContentsBy(int, int) { viewport()->update(); }

void CMzrwscrol::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const std::size_t index =
        clickedLineIndex(event->position().toPoint().y(), firstVisibleLine(), viewFont_.linePitch());
    launchEditorAt(this, document_->core(), index, state_.prefixFormat);
  }
  // The base class ignores the event, which would pass it on to the parent widget, so it is
  // accepted only after this call.
  QAbstractScrollArea::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton) event->accept();
}

void CMzrwscrol::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    // Home returns both bars to the start, while End moves only the vertical one and keeps the
    // column.
    case Qt::Key_Home:
      verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
      horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
      return;
    case Qt::Key_End:
      verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
      return;
    default:
      QAbstractScrollArea::keyPressEvent(event);
  }
}

void CMzrwscrol::showSet(ResultKind kind) {
  document::showKind(state_, document_->core(), kind);
  // The longest line is counted anew before updateScrollRanges reads it for the width of the
  // horizontal bar.
  if (kind == ResultKind::Colloq) document_->core().results(kind).RescanMaxLength();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  updateScrollRanges();
  viewport()->update();
}

// The scroll position is not reset as it is in showSet; it is only brought within the range of the
// set now shown.
void CMzrwscrol::goBack() {
  document::goBack(state_, document_->core());
  updateScrollRanges();
  viewport()->update();
}

void CMzrwscrol::clearResults() {
  // While a search keeps the document busy, the user gets a message and neither the scroll
  // position nor the views are touched.
  if (document::clearDocument(state_, document_->core(), searchBusy()) ==
      document::GuardOutcome::Busy) {
    dialogs::showMessage(this, utf8(document::kBusyMessage));
    return;
  }
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  document_->refreshViews();
}

void CMzrwscrol::stopSearch() {
  if (!dialogs::hasProgramState() || dialogs::programState().runControl == nullptr) return;
  // The beep confirms that a search is now stopping; any other outcome stays silent.
  if (document::stopSearch(*dialogs::programState().runControl) ==
      document::StopOutcome::Stopping)
    dialogs::beep();
}

std::optional<DisplayFont> chooseDisplayFont(QWidget* parent, const DisplayFont& current,
                                             ColorRef colour) {
  settings::Profile* settings = profile();
  DisplayFont stored = current;
  // The stored font takes precedence over `current`, which supplies the starting values.
  if (settings) readDisplayFont(*settings, stored);
  const QFont initial = makeViewFont(stored.record).font;
  // The chooser starts with the colour text is drawn in now, so OK without
  // touching the colour leaves it as it is.
  const QColor initialColour = toQColor(colour);
  std::optional<CMzrwscrol::FontChoice> chosen;
  if (fontChooser()) {
    chosen = fontChooser()(parent, initial, initialColour);
  } else {
    FontChooserDialog dialog(initial, initialColour, parent);
    if (dialog.exec() == QDialog::Accepted)
      chosen = CMzrwscrol::FontChoice{dialog.selectedFont(), dialog.selectedColour()};
  }
  // Cancel leaves before anything is converted or written.
  if (!chosen) return std::nullopt;
  // The chooser speaks whole points; a size left as it was keeps its pixels.
  if (chosen->font.pixelSize() <= 0 &&
      chosen->font.pointSize() == QFontInfo(initial).pointSize())
    chosen->font.setPixelSize(initial.pixelSize());
  std::string face;
  // The face name is stored as CP932 bytes, so a name that cannot be taken over ends the choice
  // before the settings are written.
  if (!dialogs::takeCp932(parent, chosen->font.family(), face)) return std::nullopt;
  DisplayFont font = stored;
  // The stored record goes in together with the chosen font, and the face name is then replaced by
  // the converted bytes.
  font.record = recordFromFont(chosen->font, stored.record);
  font.record.faceName = std::move(face);
  // A chooser that returns no valid colour leaves the text colour as it was.
  font.colour = chosen->colour.isValid() ? fromQColor(chosen->colour) : colour;
  if (settings) {
    std::string error;
    // The colour is written only once the font has been. A failure of either returns nullopt, so
    // the caller goes on with its present font.
    if (!writeDisplayFont(*settings, font, &error) ||
        !writeColour(*settings, "TxtColor", font.colour, &error)) {
      dialogs::reportSettingsWriteFailure(parent, error);
      return std::nullopt;
    }
  }
  return font;
}

void CMzrwscrol::chooseFont() {
  const std::optional<DisplayFont> font = chooseDisplayFont(this, displayFont_, colours_.text);
  if (!font) return;
  // setDisplayFont leaves the view's colours alone, so the chosen text colour is taken over here.
  colours_.text = font->colour;
  setDisplayFont(*font);
}

void CMzrwscrol::chooseColour(bool background) {
  std::optional<QColor> chosen;
  if (colourChooser()) {
    chosen = colourChooser()(this, Qt::black);
  } else {
    const QColor colour = QColorDialog::getColor(
        Qt::black, this, background ? QStringLiteral("背景色") : QStringLiteral("文字色"));
    // Cancelling the Qt dialog gives an invalid colour, which is treated as no choice.
    if (colour.isValid()) chosen = colour;
  }
  if (!chosen || !chosen->isValid()) return;
  const ColorRef value = fromQColor(*chosen);
  // The setting is written before the view changes, so after a failed write the screen still shows
  // the old colour.
  if (settings::Profile* settings = profile()) {
    std::string error;
    if (!writeColour(*settings, background ? "BkColor" : "TxtColor", value, &error)) {
      dialogs::reportSettingsWriteFailure(this, error);
      return;
    }
  }
  (background ? colours_.background : colours_.text) = value;
  document_->refreshViews();
}

void CMzrwscrol::displayOptions() {
  DisplayOptionsDialog dialog(this);
  if (dialog.exec() != QDialog::Accepted) return;
  if (const settings::Profile* settings = profile()) {
    // Only the two marking backgrounds and the keyword 1 option are taken from the settings; the
    // view's text and background colours stay as they are.
    const ViewColours stored = readViewColours(*settings);
    colours_.keyword1Background = stored.keyword1Background;
    colours_.highlightBackground = stored.highlightBackground;
    highlightKeyword1_ = readKeyword1Highlight(*settings);
  }
  updateScrollRanges();
  viewport()->update();
}

void CMzrwscrol::copyToClipboard() {
  const document::CExStringList& set = shownSet();
  if (set.IsEmpty()) {
    dialogs::showMessage(this, QString::fromUtf8(kNothingToTransfer));
    return;
  }
  ClipboardTransferDialog dialog(buildTransferText(set), this);
  // The tab distance is given in pixels: 8 columns of 8 pixels make 64, so tabs in the dialog are
  // as wide as in the view.
  dialog.setTextFont(viewFont_.font, tabWidth() * viewFont_.cellWidth);
  dialog.exec();
  // The message box and the dialog close one right after the other; the
  // window manager may then leave no window active, and keys go nowhere.
  takeFocusBack();
}

void CMzrwscrol::takeFocusBack() {
  QWidget* top = window();
  top->raise();
  top->activateWindow();
  setFocus(Qt::OtherFocusReason);
}

// Builds the context menu from the command table, unless the route supplies a builder, which then
// replaces all of this. The enabled states are those at the time of building.
QMenu* CMzrwscrol::createContextMenu(QWidget* parent) {
  if (contextRoute().build) return contextRoute().build(parent);
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("menu141"));
  // Adds one command whose state comes from the route if it has a check, otherwise from the view.
  // A command the view does not know is shown disabled.
  auto add = [this](QMenu* into, const QString& text, int id) {
    QAction* action = into->addAction(text);
    action->setData(id);
    action->setObjectName(QStringLiteral("cmd%1").arg(id));
    const Route& route = contextRoute();
    bool enabled = false;
    if (route.enabled) {
      enabled = route.enabled(id);
    } else if (!handlesCommand(id, enabled)) {
      enabled = false;
    }
    action->setEnabled(enabled);
    QPointer<CMzrwscrol> self(this);
    connect(action, &QAction::triggered, this, [self, id] {
      // The route is looked up when the item is chosen, so one set after the menu was built still
      // applies.
      const Route& chosenRoute = contextRoute();
      if (chosenRoute.run) {
        chosenRoute.run(id);
        return;
      }
      bool enabledNow = false;
      // Checked again because the state can change while the menu is open, for example when a
      // search ends. The pointer becomes null if the view is gone.
      if (self && self->handlesCommand(id, enabledNow) && enabledNow) self->runCommand(id);
    });
  };
  // The menu the command table defines, with each command's context text.
  std::function<void(QMenu*, std::span<const resources::MenuEntry>)> fill =
      [&](QMenu* into, std::span<const resources::MenuEntry> entries) {
        for (const resources::MenuEntry& entry : entries) {
          if (entry.kind == resources::MenuEntryKind::Separator) {
            into->addSeparator();
          } else if (entry.kind == resources::MenuEntryKind::Popup) {
            // Submenus are filled by the same function calling itself, which is why it is a
            // std::function and not a plain lambda.
            fill(into->addMenu(resources::withAccessKey(QString::fromUtf8(entry.text),
                                                        entry.accessKey)),
                 entry.items);
          } else if (entry.kind == resources::MenuEntryKind::Command) {
            const resources::CommandInfo* info = resources::findCommand(entry.id);
            // An entry whose id is not in the command table is left out.
            if (info == nullptr) continue;
            // The entry's own text comes first, then the command's context text, then its general
            // text.
            const char* text = entry.text != nullptr        ? entry.text
                               : info->contextText != nullptr ? info->contextText
                                                              : info->text;
            add(into, resources::withAccessKey(QString::fromUtf8(text).trimmed(), info->accessKey),
                entry.id);
          }
        }
      };
  fill(menu, resources::contextMenu().entries);
  return menu;
}

void CMzrwscrol::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createContextMenu(this);
  // popup returns while the menu is still open, so the menu deletes itself on closing instead of
  // being deleted here.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

// Replaces the route for all views at once; an empty Route gives the commands back to the views.
// The two chooser setters below likewise bring back the built-in dialogs when given an empty
// function.
void CMzrwscrol::setContextMenuRoute(Route route) { contextRoute() = std::move(route); }
void CMzrwscrol::setFontChooser(FontChooser chooser) { fontChooser() = std::move(chooser); }
void CMzrwscrol::setColourChooser(ColourChooser chooser) {
  colourChooser() = std::move(chooser);
}

}  // namespace mzrw::view
