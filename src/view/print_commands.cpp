/*
 * Prints and previews the set a view shows, and opens the page setup and print options dialogs.
 * Print, preview and setup share one printer object, so what one dialog sets is what the next one
 * starts from. Print and preview both end in printShownSet, which reads the stored print values
 * afresh at each call.
 */
#include "view/print_commands.h"

#include <memory>

#include <QAbstractPrintDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "dialogs/print_options_dialog.h"
#include "dialogs/program_state.h"
#include "document/print_pages.h"
#include "resources/command_ids.h"
#include "view/result_document.h"
#include "view/result_printer.h"
#include "view/result_view.h"
#include "view/view_commands.h"

namespace mzrw::view {

namespace {

bool printable(const CMzrwscrol&) { return !CMzrwscrol::searchBusy(); }

int storedMaxPage() {
  // Raised to at least 1 so the dialog's range 1 to maximum is never upside down: a stored 0 or -5
  // gives 1.
  return std::max(document::PrintSettings::read(dialogs::programState().profile).maxPage, 1);
}

void print(CMzrwscrol& view) {
  QPrinter& printer = programPrinter();
  QPrintDialog dialog(&printer, view.window());
  dialog.setMinMax(1, storedMaxPage());
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  if (dialog.exec() != QDialog::Accepted) return;
  printShownSet(view, printer);
}

void preview(CMzrwscrol& view) {
  QPrinter& printer = programPrinter();
  // Clears the page range an earlier print left on the shared printer; in Qt 0, 0 means no range,
  // so the preview covers the whole set.
  printer.setFromTo(0, 0);
  QPrintPreviewDialog dialog(&printer, view.window());
  dialog.setObjectName(QStringLiteral("printPreview"));
  dialog.setWindowTitle(QStringLiteral("印刷プレビュー"));
  // Qt asks for painting again when the preview's page layout changes, so the set is printed anew
  // each time onto the printer it passes.
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&view](QPrinter* target) { printShownSet(view, *target); });
  dialog.exec();
}

}  // namespace

void runPrinterSetup(QWidget* parent) {
  QPageSetupDialog dialog(&programPrinter(), parent);
  dialog.exec();
}

QPrinter& programPrinter() {
  // Made at the first call and not at program start, because a QPrinter needs the Qt application
  // object to exist.
  static std::unique_ptr<QPrinter> printer =
      std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer;
}

int printShownSet(const CMzrwscrol& view, QPrinter& printer) {
  // A ColorRef holds red in its lowest byte, then green, then blue, the reverse of the usual RGB
  // order: 0x00FF8000 gives red 0, green 128, blue 255.
  const ColorRef mark = view.colours().keyword1Background;
  return printResultSet(printer, view.GetDocument().core().currentResults(),
                        document::PrintSettings::read(dialogs::programState().profile),
                        view.keyword1Marker(),
                        QColor(mark & 0xFF, (mark >> 8) & 0xFF, (mark >> 16) & 0xFF));
}

void registerPrintCommands() {
  addViewCommand({cmd::kFilePrint, printable, print});
  addViewCommand({cmd::kFilePrintPreview, printable, preview});
  addViewCommand({cmd::kPrintOptions, {}, [](CMzrwscrol& view) {
                    dialogs::PrintOptionsDialog dialog(view.window());
                    dialog.exec();
                  }});
}

}  // namespace mzrw::view
