#include "app/application.h"

#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMdiArea>

#include "dialogs/program_state.h"
#include "resources/strings.h"

namespace mzrw::app {

int runApplication(int argc, char** argv) {
  QApplication application(argc, argv);
  resources::initResources();
  application.setWindowIcon(QIcon(QStringLiteral(":/icons/mzrw.svg")));

  dialogs::ProgramState state;
  state.profile = settings::Profile::load(settings::Profile::defaultPath());
  dialogs::installProgramState(&state);

  QMainWindow frame;
  frame.setWindowTitle(QString::fromUtf8(resources::kMainWindowTitle));
  frame.setCentralWidget(new QMdiArea(&frame));
  frame.resize(800, 600);
  frame.show();
  const int code = application.exec();
  dialogs::installProgramState(nullptr);
  return code;
}

}  // namespace mzrw::app
