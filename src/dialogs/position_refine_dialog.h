// The position refine dialog: the refine keyword must (AND) or must not
// (NOT) stand in the word at one of the chosen places around keyword 1.
#pragma once

#include <array>

#include "dialogs/refine_dialog.h"
#include "search/positional_match.h"

namespace mzrw::dialogs {

class PositionRefineDialog : public RefineDialog {
  Q_OBJECT

 public:
  // `preset`: the refine keyword in memory and ExtractionOption/Word and
  // Group.
  explicit PositionRefineDialog(const document::RefineKeyword& preset, QWidget* parent = nullptr);

  // Valid after OK.
  const search::PositionFlags& positions() const { return positions_; }

  // The position check, then sections PositionedZuviv and
  // ExtractionOptions written and flushed. An empty keyword is accepted.
  void accept() override;

 private:
  search::PositionFlags positions_{};
  // One box per place, five words before keyword 1 first.
  std::array<QCheckBox*, 11> positionBoxes_{};
};

}  // namespace mzrw::dialogs
