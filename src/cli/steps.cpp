/*
 * Runs one --then step on the document and turns its outcome into a StepResult. runStep first
 * applies the enabling rule for the step, then reads the step's options from the profile and calls
 * the matching document function. The outcomes of sort, collocation and conversion go through
 * taskOutcome, those of the two refinements through refineOutcome. Both use the small builders
 * refused, failed and outOfMemory, which settle whether the text counts as the front end's own.
 */
#include "cli/steps.h"

#include <string>
#include <string_view>

#include "cli/messages.h"
#include "document/addon_loader.h"
#include "document/concordance_sort.h"
#include "document/document_state.h"
#include "document/mzrw_doc.h"
#include "document/post_processing.h"
#include "document/refine.h"
#include "document/refine_choices.h"
#include "search/run_control.h"
#include "settings/profile.h"
#include "text/codepage.h"

namespace mzrw::cli {
namespace {

using document::CMzrwDoc;
using document::DocumentState;
using document::ResultKind;

// For text worded here: the step's name is put in front and ownMessage is set, in contrast to
// failed().
StepResult refused(StepKind step, std::string_view why) {
  StepResult result;
  result.ok = false;
  result.ownMessage = true;
  result.message = std::string("--then ") + stepName(step) + ": " +
                   std::string(why);
  return result;
}

// For messages taken over from the document code: they go out without the step's name, and
// ownMessage stays false.
StepResult failed(std::string_view message) {
  StepResult result;
  result.ok = false;
  result.message = std::string(message);
  return result;
}

// Why the shared post-processing rule refuses, for the message.
std::string_view postProcessRefusal(const DocumentState& state,
                                    const CMzrwDoc& doc) {
  // The causes are tested from the most basic one on, because an empty result or a KWOC search
  // would otherwise get the last answer, whose advice to go back does not fit them.
  if (doc.results(ResultKind::SearchResult).IsEmpty()) {
    return "there are no search results";
  }
  if (state.searchType == document::SearchType::Kwoc) {
    return "not available for KWOC results";
  }
  return "the result set shown is not a concordance (use --then back)";
}

// The message stays empty; callers recognise this case by outOfMemoryAfter having a value, which
// holds even for a count of 0.
StepResult outOfMemory(std::uint64_t linesHeld) {
  StepResult result;
  result.ok = false;
  result.outOfMemoryAfter = linesHeld;
  return result;
}

// Done leaves the switch to collect warnings below; the other outcomes return at once.
StepResult taskOutcome(StepKind step, const document::TaskReport& report) {
  switch (report.outcome) {
    case document::TaskOutcome::Done:
      break;
    case document::TaskOutcome::Refused:
      return refused(step, "the result set shown is not a concordance");
    case document::TaskOutcome::OutOfMemory:
      return outOfMemory(report.linesHeld);
  }
  StepResult done;
  // A sort that was cut still counts as done: ok stays true and the cut is told as a warning.
  if (report.sortCut) done.warnings.push_back(document::sortCutMessage(*report.sortCut));
  return done;
}

// Unlike taskOutcome this has no warnings to pass on, so Done is a plain default result.
StepResult refineOutcome(StepKind step, const document::RefineResult& result) {
  switch (result.outcome) {
    case document::RefineOutcome::Done:
      return {};
    case document::RefineOutcome::OutOfMemory:
      return outOfMemory(result.linesHeld);
    case document::RefineOutcome::Busy:
      // The range refinement has a busy message of its own; the other refinement shares the
      // general one.
      return failed(step == StepKind::RefineRange
                        ? document::kRangeRefineBusyMessage
                        : document::kBusyMessage);
    case document::RefineOutcome::NotConcordance:
      return refused(step, "the result set shown is not a concordance");
    case document::RefineOutcome::AddonMissing:
      // The loader's error text is added in brackets only when there is one.
      return failed(std::string(document::kAddonLoadFailedMessage) +
                    (result.error.empty() ? "" : " (" + result.error + ")"));
    case document::RefineOutcome::AddonEntryMissing: {
      StepResult missing =
          failed(std::string(document::kAddonFileName) + ": no entry point " +
                 document::kAddonEntryName +
                 (result.error.empty() ? "" : " (" + result.error + ")"));
      // failed() leaves ownMessage false, but this sentence is put together here, so the flag is
      // set afterwards.
      missing.ownMessage = true;
      return missing;
    }
  }
  return {};
}

// Takes the place of the dialog: presetRefine supplies the options and keyword from the profile,
// the keyword is checked, and only then is the request prepared and run. A refused keyword returns
// before the document or its state is handed on.
StepResult refineRange(CMzrwDoc& doc, DocumentState& state,
                       const settings::Profile& profile,
                       search::RunControl& control) {
  const auto [options, keyword] =
      document::presetRefine(profile, document::RefineKind::Range);
  if (const auto refusal = document::rangeRefineRefusal(keyword)) return failed(*refusal);
  const auto request = document::prepareRefine(state, profile, document::RefineKind::Range,
                                               keyword, options);
  return refineOutcome(StepKind::RefineRange,
                       document::RunRangeRefine(doc, state, request, {}, &control));
}

// Same course as refineRange, except that the check is on the position flags, which are loaded
// separately and passed into the request along with the keyword.
StepResult refinePosition(CMzrwDoc& doc, DocumentState& state,
                          const settings::Profile& profile,
                          search::RunControl& control) {
  const auto [options, keyword] =
      document::presetRefine(profile, document::RefineKind::Position);
  const auto positions = document::loadPositionFlags(profile);
  if (const auto refusal = document::positionRefineRefusal(positions)) return failed(*refusal);
  const auto request = document::prepareRefine(state, profile, document::RefineKind::Position,
                                               keyword, options, positions);
  return refineOutcome(StepKind::RefinePosition,
                       document::RunPositionRefine(doc, state, request, &control));
}

}  // namespace

StepResult runStep(StepKind step, CMzrwDoc& doc, DocumentState& state,
                   const settings::Profile& profile,
                   search::RunControl& control, document::ConvertedRows convertedRows) {
  // Read once, so that both enabling checks below judge the same value.
  const bool busy = control.SearchBusy;
  // Back has to be settled before the canPostProcess check: that check refuses a set that is not a
  // concordance, which is the very case where the refusal text recommends back.
  if (step == StepKind::Back) {
    if (!document::canBack(state, doc, busy)) {
      return refused(step, postProcessRefusal(state, doc));
    }
    document::goBack(state, doc);
    return {};
  }
  if (!document::canPostProcess(state, doc, busy)) {
    return refused(step, postProcessRefusal(state, doc));
  }
  switch (step) {
    case StepKind::RefineRange:
      return refineRange(doc, state, profile, control);
    case StepKind::RefinePosition:
      return refinePosition(doc, state, profile, control);
    case StepKind::Sort: {
      document::SortOptions options = document::confirmedSortOptions(profile);
      // The line limit is tested before the sort starts. The refusal quotes the stored value,
      // converted from CP932 because messages are UTF-8.
      if (const auto why = document::sortLineLimitRefusal(options.maxLine16)) {
        return refused(step, "Sort/MaxLine16=" +
                                 shownValue(text::cp932ToUtf8(options.maxLine16)) + ": " +
                                 std::string(*why));
      }
      // The additional keys can be wrong on their own account; an error there refuses the whole
      // step, and no sort runs with the keys that were readable.
      document::MoreSortKeys more = document::readMoreSortKeys(profile);
      if (!more.error.empty()) return refused(step, more.error);
      options.moreKeys = std::move(more.keys);
      return taskOutcome(step, document::runSortTask(doc, state, options, &control));
    }
    case StepKind::Collocation:
      return taskOutcome(step, document::runCollocationTask(
                                   doc, state, document::readCollocationOptions(profile),
                                   &control));
    // convertedRows matters to this step alone; the others ignore it.
    case StepKind::Convert:
      return taskOutcome(step, document::runConversionTask(
                                   doc, state, document::loadSpreadsheetOptions(profile),
                                   profile, &control, convertedRows));
    case StepKind::Back:
    case StepKind::CollStats:  // needs the searched files: the caller's
      break;
  }
  // Back returned further up, so this is where CollStats ends: an ok result with nothing done. A
  // caller must send that step to runCollStats instead.
  return {};
}

}  // namespace mzrw::cli
