#include "app/frame_font.h"

#include "dialogs/program_state.h"
#include "view/display_settings.h"
#include "view/result_view.h"

namespace mzrw::app {

void runFrameFontCommand(QWidget* parent) {
  // Result windows opened afterwards read the font and its colour from the
  // settings file, so storing them is all this command has to do.
  const view::ViewColours colours = view::readViewColours(dialogs::programState().profile);
  view::chooseDisplayFont(parent, view::defaultDisplayFont(), colours.text);
}

}  // namespace mzrw::app
