/*
 * Takes the line limit from the field in three steps, each needing the one before: conversion to
 * CP932, the sort's own refusal test, then the cap.
 */
#include "dialogs/sort_line_limit_field.h"

#include <QDialog>
#include <QLineEdit>

#include <utility>

#include "dialogs/message_box.h"
#include "dialogs/ui_text.h"
#include "document/concordance_sort.h"

namespace mzrw::dialogs {

bool takeSortLineLimit(QDialog* dialog, QLineEdit* field, std::string& maxLine16) {
  if (!takeCp932(dialog, field->text(), maxLine16)) {
    field->setFocus();
    return false;
  }
  // maxLine16 already holds the refused text here, so callers must not use it after false.
  if (const auto refused = document::sortLineLimitRefusal(maxLine16)) {
    showMessage(dialog, QString::fromUtf8(refused->data(), static_cast<qsizetype>(refused->size())));
    field->setFocus();
    field->selectAll();
    return false;
  }
  maxLine16 = document::capSortLineLimit(std::move(maxLine16));
  field->setText(fromCp932(maxLine16));
  return true;
}

}  // namespace mzrw::dialogs
