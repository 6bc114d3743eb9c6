#include "view/plot/plot_file.h"

#include <QGuiApplication>

#include <memory>

#include "platform/atomic_file.h"
#include "platform/number_locale.h"
#include "view/plot/dispersion_picture.h"

namespace mzrw::view {
namespace {

// Qt's start-up remarks on the session (no XDG_RUNTIME_DIR under cron or
// ssh) are no news to a batch run; everything else still reaches stderr.
QtMessageHandler previousHandler = nullptr;
void quietStartUp(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths:"))) return;
  if (previousHandler) previousHandler(type, context, message);
}

// A batch run draws on Qt's offscreen platform whatever the environment
// names: it must neither need nor touch a display.
std::unique_ptr<QGuiApplication> headlessApplication() {
  if (QCoreApplication::instance() != nullptr) return nullptr;
  static int argc = 3;
  static char name[] = "mzrw-cli";
  static char option[] = "-platform";
  static char platform[] = "offscreen";
  static char* argv[] = {name, option, platform, nullptr};
  previousHandler = qInstallMessageHandler(quietStartUp);
  auto application = std::make_unique<QGuiApplication>(argc, argv);
  platform::useCNumberFormat();  // the rows and reports written after the plot
  return application;
}

}  // namespace

bool writePicture(const std::string& nativePath, const DispersionPicture& picture,
                  std::string* error) {
  const std::optional<document::PlotFormat> format = document::plotFormatOf(nativePath);
  if (!format) {
    if (error) *error = "the name must end in .png or .svg";
    return false;
  }
  const QByteArray bytes = *format == document::PlotFormat::Png ? picture.toPng() : picture.toSvg();
  if (bytes.isEmpty()) {
    if (error) *error = "the picture could not be drawn";
    return false;
  }
  return platform::writeFileAtomically(
      nativePath, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
      error);
}

bool writeDispersionPlot(const std::string& nativePath,
                         const document::Dispersion& dispersion, std::string_view title,
                         std::string* error) {
  if (!document::plotFormatOf(nativePath)) {
    if (error) *error = "the name must end in .png or .svg";
    return false;
  }
  const std::unique_ptr<QGuiApplication> application = headlessApplication();
  const DispersionPicture picture(
      dispersion, QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
  return writePicture(nativePath, picture, error);
}

}  // namespace mzrw::view
