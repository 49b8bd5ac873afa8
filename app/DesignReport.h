#pragma once
// The design report: the calculation written up for a client. The project block, the site, the day,
// the surface in words, every result table with its units and a legend, the sol-air temperature and
// solar heat gain, the window's sunlit fractions, the stacked plot as a chart, daily totals and peaks,
// the method and its assumptions, the calculation details of the hour nearest noon, and on request the
// design peaks of the nine orientations. Every page carries "Page n of N", a running header (project,
// site, date) and the version at its foot. The main window's "&Design Report..." and quorvane-cli
// --design-report make it.
#include "app/ReportText.h"
#include "app/TCalcDocument.h"

#include <QString>

class TStdReport;

// The content procedure: reads the document, changes nothing, so the page engine may call it often.
void PrintDesignReport(TStdReport& report, const TCalcDocument& doc, bool designPeaks);
// Begins the design report (solving first when out of date) with the letterhead and logo of
// letterheadFolder (empty: the program folder); the PDF's title, author (the designer) and subject are
// set, and the preview mails it as one PDF file.
void BeginDesignReport(TStdReport& report, TCalcDocument& doc, bool designPeaks,
                       const QString& letterheadFolder = {});
