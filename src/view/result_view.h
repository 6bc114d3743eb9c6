// The result view: draws the set its document shows, one stored line per
// text line, only the lines in sight, with keyword columns kept byte-exact;
// and the home of the window's search and post-processing state.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>

#include "document/document_state.h"
#include "document/keyword1_span.h"
#include "view/command_target.h"
#include "view/display_settings.h"
#include "view/line_layout.h"
#include "view/view_font.h"

class QMenu;
class QPainter;

namespace mzrw::view {

class ResultDocument;

class CMzrwscrol : public QAbstractScrollArea, public CommandTarget {
  Q_OBJECT

 public:
  explicit CMzrwscrol(std::shared_ptr<ResultDocument> document,
                      QWidget* parent = nullptr);
  ~CMzrwscrol() override;

  ResultDocument& GetDocument() const { return *document_; }
  const std::shared_ptr<ResultDocument>& sharedDocument() const { return document_; }
  document::DocumentState& state() { return state_; }
  const document::DocumentState& state() const { return state_; }
  // SearchBusy of the program's run control (false when there is none).
  static bool searchBusy();

  // CommandTarget: the view's own commands, then those added with
  // addViewCommand().
  bool handlesCommand(int id, bool& enabled) const override;
  void runCommand(int id) override;

  // Every view of the document shows what its sets hold now (the searches
  // call this after each file and every 5000 lines).
  void refresh();

  const ViewColours& colours() const { return colours_; }
  const DisplayFont& displayFont() const { return displayFont_; }
  const ViewFont& viewFont() const { return viewFont_; }
  // Makes `font` the display font (the window is told its new font).
  void setDisplayFont(const DisplayFont& font);
  void setColours(const ViewColours& colours);

  int firstVisibleLine() const;
  // Lines of the shown set; every one of them can be scrolled to.
  std::size_t lineCount() const;
  // Top of line `index` in viewport coordinates.
  int lineTop(std::size_t index) const;
  void scrollToLine(std::size_t index);
  // Back to the first line and column, as a newly filled set is shown.
  void scrollToStart();

  // Draws the shown set into `painter` as a paint of a viewport of `size`
  // at the current scroll position. Public for the paint benchmark.
  void paintLines(QPainter& painter, const QSize& size);

  // What keyword 1 of the shown lines is marked with: nothing unless the
  // option is on and the set holds a KWIC search's concordance lines.
  document::Keyword1Marker keyword1Marker() const;

  // Menu 141 as the right button shows it.
  QMenu* createContextMenu(QWidget* parent);

  // Where the context menu's choices go: the program's command route.
  // Without one the view itself carries them out.
  struct Route {
    std::function<bool(int id)> enabled;
    std::function<void(int id)> run;
    // Builds the menu instead of the view, when set.
    std::function<QMenu*(QWidget* parent)> build;
  };
  static void setContextMenuRoute(Route route);

  // The font and colour choosers; tests answer them without a screen.
  struct FontChoice {
    QFont font;
    QColor colour;
  };
  using FontChooser =
      std::function<std::optional<FontChoice>(QWidget*, const QFont&, const QColor&)>;
  using ColourChooser = std::function<std::optional<QColor>(QWidget*, const QColor&)>;
  static void setFontChooser(FontChooser chooser);
  static void setColourChooser(ColourChooser chooser);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  // The scroll bars' keys, and Home and End for the first and last line.
  void keyPressEvent(QKeyEvent* event) override;
  // The left button's double-click starts the editor at the line's hit.
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void updateScrollRanges();
  void updateTitle();
  void showSet(document::ResultKind kind);
  void goBack();
  void clearResults();
  void stopSearch();
  void chooseFont();
  void chooseColour(bool background);
  void displayOptions();
  void copyToClipboard();
  // Activates this view's window and gives the view the keyboard focus.
  void takeFocusBack();
  const document::CExStringList& shownSet() const;
  bool drawsSpreadsheet() const;
  void drawLine(QPainter& painter, const LineLayout& layout, int y, int xOffset,
                int leftColumn);

  std::shared_ptr<ResultDocument> document_;
  document::DocumentState state_;
  ViewColours colours_;
  bool highlightKeyword1_ = true;
  DisplayFont displayFont_;
  ViewFont viewFont_;
  int viewNumber_ = 1;
  LineLayout layout_;  // reused by every line of a paint
};

// The font chooser on the stored display font (`current` where nothing is
// stored). On OK the chosen font, with `colour` as its colour, is written
// to the settings file and returned; nullopt on Cancel or a failed write.
std::optional<DisplayFont> chooseDisplayFont(QWidget* parent, const DisplayFont& current,
                                             ColorRef colour);

}  // namespace mzrw::view
