// The manual: its pages are in the resources, every link between them
// leads somewhere, every command and dialog has its place, and the help
// window moves between the pages.
#include "app/help_window.h"

#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include "resources/command_ids.h"
#include "resources/command_table.h"

namespace mzrw::app {
namespace {

// The pages the tests know. A link to a page that is not in this list fails, and a page added to
// the manual is checked only once it is named here.
const QStringList kPages = {QStringLiteral("index.html"), QStringLiteral("menus.html"),
                            QStringLiteral("search.html"), QStringLiteral("results.html"),
                            QStringLiteral("files.html"), QStringLiteral("settings.html")};

// Gives an empty string when the page is not in the resources, which callers have to tell from a
// real page.
QString page(const QString& name) {
  QFile file(QStringLiteral(":/help/") + name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// The raw HTML of the pages in a row: a text is found only if no tag or line break splits it.
QString wholeManual() {
  QString text;
  for (const QString& name : kPages) text += page(name);
  return text;
}

TEST(HelpManual, EveryLinkLeadsToAPageAndAnchorThatExist) {
  // Both parts are optional. "files.html#work" gives page and anchor; "#work" gives an empty first
  // group, which means the page that holds the link.
  const QRegularExpression link(QStringLiteral("href=\"([a-z]+\\.html)?(?:#([a-z]+))?\""));
  for (const QString& name : kPages) {
    const QString text = page(name);
    ASSERT_FALSE(text.isEmpty()) << name.toStdString();
    for (auto match = link.globalMatch(text); match.hasNext();) {
      const QRegularExpressionMatch m = match.next();
      const QString target = m.captured(1).isEmpty() ? name : m.captured(1);
      ASSERT_TRUE(kPages.contains(target)) << name.toStdString() << " -> " << target.toStdString();
      // A link without an anchor needs only its page.
      if (m.captured(2).isEmpty()) continue;
      EXPECT_TRUE(page(target).contains(QStringLiteral("name=\"%1\"").arg(m.captured(2))))
          << name.toStdString() << " -> " << target.toStdString() << "#"
          << m.captured(2).toStdString();
    }
  }
}

TEST(HelpManual, EveryMenuCommandIsDescribed) {
  const QString manual = wholeManual();
  for (const resources::CommandInfo& info : resources::commandTable()) {
    // The ids of the recent files are consecutive from kRecentFile1, the upper bound excluded.
    if (info.id >= cmd::kRecentFile1 && info.id < cmd::kRecentFile1 + cmd::kRecentFileCount)
      continue;
    // Tool-bar and key-only commands are described by their keys.
    const QString text = QString::fromUtf8(info.text).trimmed();
    // Alternative keys are separated by "; ", and the first stands for the command. The key text
    // may be null.
    const QString keys = info.keys == nullptr ? QString() : QString::fromUtf8(info.keys).split(QStringLiteral("; ")).front();
    // Either the menu text or the key is enough. Empty strings are ruled out first, because
    // contains() is true for an empty string.
    EXPECT_TRUE((!text.isEmpty() && manual.contains(text)) || (!keys.isEmpty() && manual.contains(keys)))
        << info.id << " " << text.toStdString();
  }
}

TEST(HelpManual, EveryDialogHasItsEntry) {
  const QString contents = page(QStringLiteral("index.html"));
  // The number must fill a whole table cell, so 100 is not found inside a longer number.
  for (int dialog : {100, 101, 102, 105, 110, 111, 112, 113, 120, 121, 122, 124, 125, 126, 127,
                     128, 129, 130, 131, 134, 136, 137, 138, 139, 140, 142, 145, 147, 151})
    EXPECT_TRUE(contents.contains(QStringLiteral("<td>%1</td>").arg(dialog))) << dialog;
}

TEST(HelpWindowTest, OpensOnTheContentsAndGoesBackFromAPage) {
  HelpWindow help;
  QTextBrowser* browser = help.page();
  EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("目次")));
  auto* back = help.findChild<QPushButton*>(QStringLiteral("helpBack"));
  ASSERT_NE(back, nullptr);
  // Nothing has been visited before the contents page, so there is nowhere to go back to.
  EXPECT_FALSE(back->isEnabled());
  // Setting the source adds to the browser's history, as following a link does, and that enables
  // the button.
  browser->setSource(QUrl(QStringLiteral("files.html#work")));
  EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("作業中断(専用形式ﾌｧｲﾙに保存)")));
  EXPECT_TRUE(back->isEnabled());
  back->click();
  EXPECT_TRUE(browser->source().toString().endsWith(QStringLiteral("index.html")));
  browser->setSource(QUrl(QStringLiteral("menus.html")));
  // This leads to the contents from any page, independent of the history.
  help.findChild<QPushButton*>(QStringLiteral("helpContents"))->click();
  EXPECT_TRUE(browser->source().toString().endsWith(QStringLiteral("index.html")));
}

}  // namespace
}  // namespace mzrw::app
