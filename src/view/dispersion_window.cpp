/*
 * Draws a dispersion picture at a variable zoom, lets the user choose its ticks and saves it to a
 * file. The canvas holds the picture, the zoom and the chosen tick, and turns mouse and key input
 * into a choice. Only a choice meant to be shown goes through onChosen to the window's
 * hitChosen(), which asks the showHit callback to show the line and reports the outcome in the
 * status label. The buttons, the shortcuts and the wheel all change the zoom through the canvas's
 * setZoom().
 */
#include "view/dispersion_window.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "dialogs/message_box.h"
#include "text/codepage.h"
#include "view/plot/plot_file.h"

namespace mzrw::view {

constexpr qreal kMinZoom = 0.25;
constexpr qreal kMaxZoom = 16.0;
// Each step multiplies or divides by this. From 1.0, six steps down reach about 0.26, and the
// seventh is held at kMinZoom.
constexpr qreal kZoomStep = 1.25;
const QColor kChosenTick(0xd0, 0x10, 0x10);

// The picture at the window's zoom, with the tick chosen by the keys or the
// mouse marked.
class DispersionCanvas : public QWidget {
 public:
  DispersionCanvas(DispersionPicture picture, QWidget* parent)
      : QWidget(parent), picture_(std::move(picture)) {
    // A plain QWidget takes no keyboard focus by default, and keyPressEvent() depends on it.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("分散プロット"));
    resizeToZoom();
  }

  const DispersionPicture& picture() const { return picture_; }
  qreal zoom() const { return zoom_; }
  void setZoom(qreal zoom) {
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    resizeToZoom();
    update();
  }
  std::optional<std::pair<std::size_t, std::size_t>> chosen() const { return chosen_; }

  // Set by the owner after construction. It may be empty, which choose() checks before calling it.
  std::function<void(std::size_t file, std::size_t hit)> onChosen;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // From here on all drawing is in picture units, so the mark and the focus frame grow with the
    // picture.
    painter.scale(zoom_, zoom_);
    picture_.paint(painter);
    if (!chosen_) return;
    const auto [file, hit] = *chosen_;
    if (const std::optional<qreal> x = picture_.tickX(file, hit)) {
      const QRectF bar = picture_.barRect(file);
      // The mark is wider than a point and stands out 3 units above and below the bar: with a bar
      // from 40 to 60 it runs from 37 to 63.
      painter.fillRect(QRectF(*x - 1, bar.top() - 3, 3, bar.height() + 6), kChosenTick);
    }
    if (hasFocus()) {
      // A pen of width 0 is cosmetic: it stays one pixel wide at any zoom.
      painter.setPen(QPen(palette().highlight().color(), 0, Qt::DotLine));
      painter.drawRect(picture_.barRect(file).adjusted(-3, -3, 2, 2));
    }
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // The click is taken back to picture units, and the reach is divided likewise so that it stays
    // 3 pixels on the screen. At zoom 2, a click at x = 300 looks at 150 with a reach of 1.5.
    const QPointF at = event->position() / zoom_;
    const std::optional<std::size_t> index = picture_.hitAt(at, 3.0 / zoom_);
    if (!index) return;
    // hitAt() names a hit by its index in the result set, while the choice is kept as file row and
    // hit, so the pair is searched for.
    const auto& files = picture_.dispersion().files;
    for (std::size_t f = 0; f < files.size(); ++f) {
      for (std::size_t k = 0; k < files[f].hits.size(); ++k) {
        if (files[f].hits[k].index == *index) return choose(f, k, true);
      }
    }
  }

  // Left and Right step through the ticks of a bar in their order along it,
  // Up and Down to the next bar; Return or Space shows the hit.
  void keyPressEvent(QKeyEvent* event) override {
    const auto& files = picture_.dispersion().files;
    if (files.empty()) return QWidget::keyPressEvent(event);
    std::size_t file = chosen_ ? chosen_->first : 0;
    switch (event->key()) {
      case Qt::Key_Left:
      case Qt::Key_Right:
        return step(file, event->key() == Qt::Key_Right ? 1 : -1);
      case Qt::Key_Up:
      case Qt::Key_Down: {
        // With nothing chosen yet, either key starts at the first bar. Otherwise the row is worked
        // out as a signed number, so that going up from row 0 gives -1 and is refused.
        if (chosen_) {
          const int next = static_cast<int>(file) + (event->key() == Qt::Key_Down ? 1 : -1);
          if (next < 0 || next >= static_cast<int>(files.size())) return;
          file = static_cast<std::size_t>(next);
        }
        const std::vector<std::size_t> order = alongBar(file);
        if (!order.empty()) choose(file, order.front(), false);
        return;
      }
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Space:
        if (chosen_) choose(chosen_->first, chosen_->second, true);
        return;
      default:
        return QWidget::keyPressEvent(event);
    }
  }

  void wheelEvent(QWheelEvent* event) override {
    // Without Ctrl the base class ignores the event, so it passes on to the scroll area, which
    // scrolls.
    if (!(event->modifiers() & Qt::ControlModifier)) return QWidget::wheelEvent(event);
    setZoom(event->angleDelta().y() > 0 ? zoom_ * kZoomStep : zoom_ / kZoomStep);
    event->accept();
  }

 private:
  void resizeToZoom() {
    // Rounded up so that no part pixel is cut off at the edge: 901 units at zoom 1.25 make
    // 1126.25, hence 1127 pixels. The scroll area takes its range from this fixed size.
    const QSize size = picture_.size();
    setFixedSize(static_cast<int>(std::ceil(size.width() * zoom_)),
                 static_cast<int>(std::ceil(size.height() * zoom_)));
  }

  // The placed hits of a bar, left to right.
  std::vector<std::size_t> alongBar(std::size_t file) const {
    std::vector<std::size_t> order;
    const auto& hits = picture_.dispersion().files[file].hits;
    for (std::size_t k = 0; k < hits.size(); ++k) {
      // Hits for which the picture has no tick position are left out, so the keys cannot land on
      // them.
      if (picture_.tickX(file, k)) order.push_back(k);
    }
    // The sort is stable, so hits on the same line keep the order they have in the file's list.
    std::stable_sort(order.begin(), order.end(), [&hits](std::size_t a, std::size_t b) {
      return hits[a].line < hits[b].line;
    });
    return order;
  }

  // Moves along the sorted order, not along the hit numbers. With the order 4, 0, 2 and hit 0
  // chosen, Right goes to 2 and Left to 4. At either end the choice stays where it is.
  void step(std::size_t file, int direction) {
    const std::vector<std::size_t> order = alongBar(file);
    if (order.empty()) return;
    if (!chosen_) return choose(file, order.front(), false);
    const auto at = std::find(order.begin(), order.end(), chosen_->second);
    const auto position = static_cast<long>(at - order.begin()) + direction;
    if (position < 0 || position >= static_cast<long>(order.size())) return;
    choose(file, order[static_cast<std::size_t>(position)], false);
  }

  // Arrow keys pass show = false, which only moves the mark. A click or Return passes true and
  // also reports the hit.
  void choose(std::size_t file, std::size_t hit, bool show) {
    chosen_ = {file, hit};
    update();
    if (show && onChosen) onChosen(file, hit);
  }

  DispersionPicture picture_;
  qreal zoom_ = 1.0;
  std::optional<std::pair<std::size_t, std::size_t>> chosen_;
};

DispersionWindow::DispersionWindow(DispersionPicture picture,
                                   std::function<bool(std::size_t)> showHit, QWidget* parent)
    : QDialog(parent), showHit_(std::move(showHit)) {
  setObjectName(QStringLiteral("dispersionWindow"));
  setWindowTitle(QStringLiteral("分散プロット"));
  canvas_ = new DispersionCanvas(std::move(picture), this);
  canvas_->setObjectName(QStringLiteral("dispersionCanvas"));
  canvas_->onChosen = [this](std::size_t file, std::size_t hit) { hitChosen(file, hit); };
  scroll_ = new QScrollArea(this);
  // The scroll area becomes the canvas's parent here and deletes it with itself.
  scroll_->setWidget(canvas_);
  scroll_->setBackgroundRole(QPalette::Base);
  status_ = new QLabel(QStringLiteral("ﾃｨｯｸをｸﾘｯｸするか、矢印ｷｰで選んで Enter を押すと、"
                                      "結果ｳｨﾝﾄﾞｳにその行を表示します"),
                       this);
  status_->setObjectName(QStringLiteral("dispersionStatus"));

  auto* zoomIn = new QPushButton(QStringLiteral("拡大(&I)"), this);
  auto* zoomOut = new QPushButton(QStringLiteral("縮小(&O)"), this);
  auto* actual = new QPushButton(QStringLiteral("等倍(&A)"), this);
  auto* saveButton = new QPushButton(QStringLiteral("画像を保存(&S)..."), this);
  zoomIn->setObjectName(QStringLiteral("zoomIn"));
  zoomOut->setObjectName(QStringLiteral("zoomOut"));
  saveButton->setObjectName(QStringLiteral("savePlot"));
  // Buttons in a QDialog are auto-default, so Return could press one of them when the focused
  // widget leaves the key alone.
  for (QPushButton* button : {zoomIn, zoomOut, actual, saveButton}) button->setAutoDefault(false);
  connect(zoomIn, &QPushButton::clicked, this, [this] { setZoom(zoom() * kZoomStep); });
  connect(zoomOut, &QPushButton::clicked, this, [this] { setZoom(zoom() / kZoomStep); });
  connect(actual, &QPushButton::clicked, this, [this] { setZoom(1.0); });
  connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
  auto* zoomInKey = new QShortcut(QKeySequence::ZoomIn, this);
  auto* zoomOutKey = new QShortcut(QKeySequence::ZoomOut, this);
  // The shortcuts press the buttons, so both ways share one handler.
  connect(zoomInKey, &QShortcut::activated, zoomIn, &QPushButton::click);
  connect(zoomOutKey, &QShortcut::activated, zoomOut, &QPushButton::click);
  auto* closeButtons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  closeButtons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
  closeButtons->button(QDialogButtonBox::Close)->setAutoDefault(false);
  connect(closeButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {zoomIn, zoomOut, actual, saveButton}) buttons->addWidget(button);
  buttons->addStretch();
  buttons->addWidget(closeButtons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(scroll_, 1);
  layout->addWidget(status_);
  layout->addLayout(buttons);

  // Opens with the whole picture in sight if that fits in 1100 x 700. A canvas of 1500 x 500 gives
  // a window of 1100 x 610, and the rest is reached by scrolling.
  const QSize wanted = canvas_->size() + QSize(40, 110);
  resize(std::min(wanted.width(), 1100), std::min(wanted.height(), 700));
  // With the focus here, the arrow keys work as soon as the window opens.
  canvas_->setFocus();
}

const DispersionPicture& DispersionWindow::picture() const { return canvas_->picture(); }
qreal DispersionWindow::zoom() const { return canvas_->zoom(); }
void DispersionWindow::setZoom(qreal zoom) { canvas_->setZoom(zoom); }

std::optional<std::pair<std::size_t, std::size_t>> DispersionWindow::chosenTick() const {
  return canvas_->chosen();
}

void DispersionWindow::hitChosen(std::size_t file, std::size_t hit) {
  // The numbers come from the canvas's own picture, the same one read here. at() would throw if
  // they ever fell outside it.
  const document::DispersionFile& shown = picture().dispersion().files.at(file);
  const document::DispersionHit& chosen = shown.hits.at(hit);
  // An empty callback is treated like a refusal: the status label then says that the line cannot
  // be shown.
  if (!showHit_ || !showHit_(chosen.index)) {
    status_->setText(QStringLiteral("結果ｳｨﾝﾄﾞｳの表示が変わったため、この行は示せません"));
    return;
  }
  status_->setText(QStringLiteral("%1 の %2 行目 (結果の %3 行目)")
                       .arg(QString::fromStdString(text::cp932ToUtf8(shown.tag)))
                       .arg(chosen.line)
                       .arg(chosen.index + 1));
}

bool DispersionWindow::saveTo(const QString& path) {
  std::string error;
  if (writePicture(QFile::encodeName(path).toStdString(), picture(), &error)) return true;
  dialogs::showMessage(this, path + QStringLiteral(": ") + QString::fromStdString(error));
  return false;
}

void DispersionWindow::save() {
  QString path = QFileDialog::getSaveFileName(this, QStringLiteral("分散プロットを保存"), {},
                                              QStringLiteral("PNG (*.png);;SVG (*.svg)"));
  if (path.isEmpty()) return;
  // A name whose ending gives no known format is saved as PNG: "plot" becomes "plot.png".
  if (!document::plotFormatOf(QFile::encodeName(path).toStdString())) path += ".png";
  saveTo(path);
}

}  // namespace mzrw::view
