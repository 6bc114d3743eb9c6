// Draws a result set on a printer's pages: the page header, then the
// records word-wrapped into a box of the chosen columns, as many to a page
// as the pagination of the stored print values allows. The page starts are
// found once per job, so a later page costs what the first does.
#pragma once

#include <string>
#include <vector>

#include <QColor>
#include <QFont>

#include "document/keyword1_span.h"
#include "document/line_span.h"
#include "document/print_pages.h"

class QPrinter;

namespace mzrw::view {

// The font of the printout (neither the display font nor its colours): a
// fixed-pitch Japanese face, so a column is one half-width character.
QFont printFont();

// Prints `lines` (stored lines, CR LF at their ends) with `settings` on
// `printer`, from the first page of the printer's range (all pages when it
// has none) up to the last page the records reach. Returns the number of
// pages drawn; 0 when the printer could not be opened.
// Keyword 1 is printed on `mark` where `keyword1` finds it.
int printResultSet(QPrinter& printer, document::LineSpan lines,
                   const document::PrintSettings& settings,
                   const document::Keyword1Marker& keyword1 = {},
                   const QColor& mark = QColor());

}  // namespace mzrw::view
