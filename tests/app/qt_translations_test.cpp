/*
 * Installs Qt's Japanese texts under an English default locale and checks that Qt's own file
 * dialog and a direct lookup no longer give the English ones.
 */
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QTranslator>
#include <gtest/gtest.h>

#include "app/qt_translations.h"

namespace mzrw::app {
namespace {

// The translator is taken out again, so that no other test sees it.
class QtTranslationsTest : public testing::Test {
 protected:
  void TearDown() override {
    if (translator_ == nullptr) return;
    QCoreApplication::removeTranslator(translator_);
    delete translator_;
  }
  QTranslator* translator_ = nullptr;
};

TEST_F(QtTranslationsTest, PlatformFileDialogSpeaksJapaneseWhateverTheLocale) {
  const QLocale before = QLocale();
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  translator_ = installQtTranslations(*QCoreApplication::instance());
  // Put back before the ASSERT below, which leaves the test when it fails.
  QLocale::setDefault(before);
  ASSERT_NE(translator_, nullptr) << "qtbase_ja.qm is missing (package qt6-translations-l10n)";

  QFileDialog dialog(nullptr, QString(), QDir::tempPath());
  // The labels looked up by name belong to Qt's own dialog; a native one does not have them.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
  auto* fileName = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
  ASSERT_NE(lookIn, nullptr);
  ASSERT_NE(fileName, nullptr);
  EXPECT_FALSE(lookIn->text().contains(QStringLiteral("Look in"))) << lookIn->text().toStdString();
  EXPECT_FALSE(fileName->text().contains(QStringLiteral("File name")))
      << fileName->text().toStdString();
  // translate() gives the source text back when it finds no translation.
  EXPECT_NE(QCoreApplication::translate("QColorDialog", "&Basic colors"),
            QStringLiteral("&Basic colors"));
}

}  // namespace
}  // namespace mzrw::app
