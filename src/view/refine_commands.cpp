/*
 * Refines the shown set by word range or by word position, both through runRefineCommand. The
 * dialog's result is stored in the settings and histories first, then the core refine runs on a
 * copy of the view's state while the view is marked busy. Messages are pumped meanwhile, so the
 * view may be destroyed before the refine returns; what is needed afterwards is therefore held by
 * shared pointer or watched. At the end the copy goes back into the view if it still exists, and
 * the document's views are refreshed.
 */
#include "view/refine_commands.h"

#include <memory>
#include <optional>
#include <utility>

#include <QPointer>

#include "dialogs/message_box.h"
#include "dialogs/position_refine_dialog.h"
#include "dialogs/program_state.h"
#include "dialogs/range_refine_dialog.h"
#include "dialogs/settings_flush.h"
#include "document/addon_loader.h"
#include "document/document_state.h"
#include "document/refine.h"
#include "document/refine_choices.h"
#include "resources/command_ids.h"
#include "search/histories.h"
#include "search/run_outcome.h"
#include "view/result_document.h"
#include "view/result_view.h"
#include "view/view_commands.h"

namespace mzrw::view {
namespace {

using document::RefineKind;

// A static inside a function is built at its first use, so setting the folder does not depend on
// the start-up order of other files.
std::string& addonDirectory() {
  static std::string directory;
  return directory;
}

QString utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Pumps through the program's run control; at the first pump the windows
// are told the title the refine has just decorated.
class RefineRunControl : public search::RunControl {
 public:
  // `program` may be null; the refine then runs without pumping messages. SearchBusy is copied
  // once here, so later changes to the program's flag do not show in this control, nor this
  // control's in the program's.
  RefineRunControl(search::RunControl* program, ResultDocument& document)
      : program_(program), document_(document) {
    SearchBusy = program != nullptr && program->SearchBusy;
  }
  void PumpOneMessage() override {
    // The core decorates the title after this object is built, so the first pump is the earliest
    // moment to announce it. Once is enough, and it comes before the forwarded pump so that the
    // windows can repaint with the new title in that same pump.
    if (!announced_) {
      announced_ = true;
      document_.notifyTitleChanged();
    }
    if (program_ != nullptr) program_->PumpOneMessage();
  }

 private:
  search::RunControl* program_;
  ResultDocument& document_;
  bool announced_ = false;
};

// What an accepted dialog hands on. `positions` stays at its zero value for a range refine, whose
// dialog has none.
struct Confirmed {
  document::RefineOptions options;
  document::RefineKeyword keyword;
  search::PositionFlags positions{};
};

// The dialog of `kind`, preset with the refine keyword in memory and the
// word/group choice of that refine; nullopt unless OK.
std::optional<Confirmed> runDialog(CMzrwscrol& view, RefineKind kind) {
  dialogs::ProgramState& state = dialogs::programState();
  document::RefineKeyword preset = document::loadRefineKeyword(state.profile, kind);
  // The profile supplies the choice stored for this kind, but the text comes from memory, so both
  // refines offer the same last keyword.
  preset.text = state.request.extractionWord;
  if (kind == RefineKind::Range) {
    dialogs::RangeRefineDialog dialog(preset, view.window());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return Confirmed{dialog.options(), dialog.keyword()};
  }
  dialogs::PositionRefineDialog dialog(preset, view.window());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return Confirmed{dialog.options(), dialog.keyword(), dialog.positions()};
}

// The confirmed keyword becomes the refine keyword in memory; its choice,
// the settings of section Setting and the histories are stored.
void storeChoice(CMzrwscrol& view, RefineKind kind, const Confirmed& confirmed) {
  dialogs::ProgramState& state = dialogs::programState();
  document::storeRefineKeywordChoice(state.profile, kind, confirmed.keyword);
  // Must precede SaveSearchSettings, which is handed this request and the histories; otherwise the
  // previous keyword would be saved.
  state.request.extractionWord = confirmed.keyword.text;
  search::RecordInHistory(state.histories, search::HistoryKind::Extraction,
                          confirmed.keyword.text);
  if (!search::SaveSearchSettings(state.profile, state.request, state.histories, false, false))
    dialogs::flushSettings(&view);
}

// Turns the core's outcome into a message or a beep. `parent` need not be the view, which may be
// gone by now. A finished range refine is silent here; only the position refine beeps.
void showOutcome(QWidget* parent, const document::RefineResult& result, RefineKind kind) {
  switch (result.outcome) {
    case document::RefineOutcome::Done:
      if (kind == RefineKind::Position) dialogs::beep();
      return;
    case document::RefineOutcome::Busy:
      dialogs::showMessage(parent, utf8(kind == RefineKind::Range
                                            ? document::kRangeRefineBusyMessage
                                            : document::kBusyMessage));
      return;
    case document::RefineOutcome::NotConcordance:
      return;  // the command is disabled then
    case document::RefineOutcome::AddonMissing:
      dialogs::showMessage(parent, utf8(document::kAddonLoadFailedMessage));
      return;
    case document::RefineOutcome::AddonEntryMissing:
      dialogs::showMessage(parent, utf8(document::kAddonEntryMissingMessage));
      return;
    case document::RefineOutcome::OutOfMemory:
      dialogs::showMessage(parent, utf8(search::outOfMemoryMessage(result.linesHeld)));
      return;
  }
}

void runRefineCommand(CMzrwscrol& view, RefineKind kind) {
  if (!dialogs::hasProgramState()) return;
  dialogs::ProgramState& state = dialogs::programState();
  // Tested before the dialog opens, and for both the program-wide search and a task on this view
  // alone.
  if (CMzrwscrol::searchBusy() || view.state().viewBusy) {
    dialogs::showMessage(&view, utf8(kind == RefineKind::Range ? document::kRangeRefineBusyMessage
                                                               : document::kBusyMessage));
    return;
  }
  const std::optional<Confirmed> confirmed = runDialog(view, kind);
  if (!confirmed) return;
  // Stored before the refine runs, so the choice is kept even when the add-on is missing or memory
  // runs out.
  storeChoice(view, kind, *confirmed);

  // The refine works on a copy of the window's state, so that a window
  // closed meanwhile takes nothing with it; the window itself counts as
  // busy until the copy comes back.
  const std::shared_ptr<ResultDocument> document = view.sharedDocument();
  // Becomes null when the view is destroyed. The frame is fetched now because the view could not
  // be asked for it afterwards; it then serves as the parent for the outcome message.
  QPointer<CMzrwscrol> watched(&view);
  QWidget* frame = view.window();
  // Copied before viewBusy is raised below, so the copy does not carry the busy mark this function
  // sets. The refine changes this copy and not the view's own state.
  document::DocumentState working = view.state();
  const document::RefineRequest request =
      document::prepareRefine(working, state.profile, kind, confirmed->keyword,
                              confirmed->options, confirmed->positions);
  view.state().viewBusy = true;
  RefineRunControl control(state.runControl, *document);
  const document::RefineResult result =
      kind == RefineKind::Range
          ? document::RunRangeRefine(document->core(), working, request, addonDirectory(),
                                     &control)
          : document::RunPositionRefine(document->core(), working, request, &control);
  // Replaces the whole state, which also takes back the busy mark: false in the copy, true in the
  // view, false again after the move. Anything else changed in the view's state during the refine
  // is overwritten too.
  if (watched) watched->state() = std::move(working);
  // Reached even when the view is gone: the shared pointer still holds the document, and other
  // views of it must see the final title and lines.
  document->notifyTitleChanged();
  document->refreshViews();
  showOutcome(watched ? static_cast<QWidget*>(watched.data()) : frame, result, kind);
}

bool enabled(const CMzrwscrol& view) {
  return document::canPostProcess(view.state(), view.GetDocument().core(),
                                  CMzrwscrol::searchBusy());
}

}  // namespace

void runRangeRefineCommand(CMzrwscrol& view) { runRefineCommand(view, RefineKind::Range); }

void runPositionRefineCommand(CMzrwscrol& view) { runRefineCommand(view, RefineKind::Position); }

// Takes effect at the next range refine, which reads the folder when it runs; the position refine
// uses no add-on folder.
void setRefineAddonDirectory(std::string directory) { addonDirectory() = std::move(directory); }

// Both commands share the same condition, which also looks at the document, so they are disabled
// while a search runs or there is nothing to refine.
void registerRefineCommands() {
  ViewCommand range;
  range.id = cmd::kRangeRefine;
  range.enabled = [](const CMzrwscrol& view) { return enabled(view); };
  range.run = [](CMzrwscrol& view) { runRangeRefineCommand(view); };
  addViewCommand(std::move(range));

  ViewCommand position;
  position.id = cmd::kPositionRefine;
  position.enabled = [](const CMzrwscrol& view) { return enabled(view); };
  position.run = [](CMzrwscrol& view) { runPositionRefineCommand(view); };
  addViewCommand(std::move(position));
}

}  // namespace mzrw::view
