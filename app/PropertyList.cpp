/*
 * Shows the document's inputs in the grid's value column and turns grid edits into document
 * changes. A committed cell goes through GridDoSetData, which checks the text with ReadInputText,
 * then stores it with SetInput and marks the results unsolved. Rows 1, 5, 6 and 7 also get an
 * editor that opens the matching dialog from FDialogs and writes the choice through the document's
 * setters; until SetRowDialogs supplies them, those rows do nothing. The Year row is enabled only
 * while the precise sun method is chosen.
 */
#include "PropertyList.h"

#include "InputCheck.h"

#include "dialogs/SelectAngleDlg.h"
#include "dialogs/SelectAzimuthDlg.h"
#include "dialogs/TxCalendar.h"
#include "locations/TxSelectLocation.h"

#include <QComboBox>
#include <QCursor>

TPropertyList::TPropertyList(TCalcDocument& doc, QWidget* parent) : TEntryGrid(parent), FDoc(doc) {
    setObjectName(QStringLiteral("Grid"));
    SetDelim(QLatin1Char(';'));
    SetFixedCols(0);
    SetDefaultRowHeight(16);
    SetScrollBars(TScrollStyle::ssNone);
    SetOptions({xgoFixedVertLine, xgoFixedHorzLine, xgoVertLine, xgoHorzLine, xgoColSizing, xgoEditing});
    SetLinesArray(TCalcDocument::PropertyLines());
    // Showing the year also sets whether its row is enabled, so the row starts greyed or not to
    // match the method.
    ShowInput(inSunYear, FDoc.SunYear());
    const int widths[] = {90, 60, 50};
    for (int c = 0; c < 3; ++c)
        SetColWidths(c, widths[c]);
    // The three column widths plus 8 pixels.
    setMinimumWidth(90 + 60 + 50 + 8);
    // The values stand out white on the grey list.
    SetColor(palette().color(QPalette::Button));
    SetColorEditCol(palette().color(QPalette::Base));
    SetColorEditMode(palette().color(QPalette::Base));
    SetColorEditModeText(palette().color(QPalette::Text));
    // Each action shows its result through the document's setters, so the grid takes no step (0).
    const std::pair<int, void (TPropertyList::*)()> actions[] = {
        {1, &TPropertyList::PickLocation},
        {5, &TPropertyList::PickAzimuth},
        {6, &TPropertyList::PickSlope},
        {7, &TPropertyList::PickDay},
    };
    // Each editor captures its pick method as a member pointer and leaves the grid's QVariant
    // unused.
    for (const auto& [row, pick] : actions)
        SetPropertyEditor(row, [this, pick](QVariant&) {
            (this->*pick)();
            return 0;
        });
    // Grid commits arrive here. The column is ignored because the value is always read from column
    // 1.
    OnDoSetData = [this](TxCustomGrid*, int c, int r) { GridDoSetData(c, r); };
}

void TPropertyList::ShowInput(TInputId id, double value) {
    const int row = TCalcDocument::PropertyRow(id);
    // PropertyRow gives a negative row for inputs not in the list, so callers may pass any input.
    if (row < 0) return;
    SetCellValue(1, row, value);
    if (id == inSunYear) ShowYearApplies();
}

void TPropertyList::ShowYearApplies() {
    TField* field = Field(TCalcDocument::PropertyRow(inSunYear));
    const bool applies = FDoc.SunMethod() == smPrecise;
    // It returns early when the state already matches, so the viewport is only repainted on a
    // change.
    if (!field || field->Enabled == applies) return;
    // The published method has no year: the row is greyed and takes no typing until the precise
    // method is chosen (Calculate, Sun Position...).
    field->Enabled = applies;
    viewport()->update();
}

void TPropertyList::GridDoSetData(int, int ARow) {
    const TInputId id = TCalcDocument::PropertyInput(ARow);
    // Rows without an input give InputCount and are ignored.
    if (id == InputCount) return;
    double value = 0;
    QString message;
    const bool read = ReadInputText(id, Cells(1, ARow), value, message);
    // A refused text or the value the document holds changes nothing: the cell shows the document's
    // value again, and the results, which still match it, stay as they are.
    if (!read || value == FDoc.Input(id)) ShowInput(id, FDoc.Input(id));
    // Without OnMessage set, the refusal still happens, but no message text is shown.
    if (!read)
        return RefuseValue(this, message, [this](const QString& text) {
            if (OnMessage) OnMessage(text);
        });
    // For example, retyping "25" over a held 25 redisplays the cell and keeps the results solved.
    if (value == FDoc.Input(id)) return;
    FDoc.SetInput(id, value);
    FDoc.SetSolved(false);
}

void TPropertyList::PickLocation() {
    TSelectLocationForm* dialog = FDialogs.Location();
    if (!dialog) return;
    dialog->PresetLocation(FDoc.LocationName());
    // Cancel changes nothing. OK passes the record's site values, its design dry-bulb maximum and
    // range, and the region and database shown in the dialog.
    if (dialog->exec() != QDialog::Accepted) return;
    const LocationRecord& r = dialog->Record();
    FDoc.PickLocation(dialog->PickedName(), r.Altitude, r.Latitude, r.Longitude, r.TimeZone, r.MaxDryBulb,
                      r.DryBulbRange, dialog->RegionBox()->currentText(), dialog->DatabaseBox()->currentText());
}

void TPropertyList::PickAzimuth() {
    TSelectAzimuthForm* dialog = FDialogs.Azimuth();
    if (!dialog) return;
    dialog->SetAzimuth(FDoc.Azimuth());
    // The dialog's azimuth is normalised to the input's form before it is stored. The unsolved
    // mark follows whether or not OK was pressed.
    if (dialog->exec() == QDialog::Accepted) FDoc.SetAzimuth(NormalisedInput(inAzimuth, dialog->Azimuth()));
    FDoc.SetSolved(false);
}

void TPropertyList::PickSlope() {
    TAnglesForm* dialog = FDialogs.Angles();
    if (!dialog) return;
    if (dialog->exec() == QDialog::Accepted) FDoc.SetSlope(dialog->Tilt());
    FDoc.SetSolved(false);
}

void TPropertyList::PickDay() {
    TCalendarForm* dialog = FDialogs.Calendar();
    if (!dialog) return;
    dialog->move(QCursor::pos());
    const TDateTimeParts shown = DateOfDayNumber(FDoc.DayNumber());
    dialog->SetDate(QDate(shown.Year, shown.Month, shown.Day));
    if (dialog->exec() != QDialog::Accepted) return;
    const QDate picked = dialog->Date();
    // The picked calendar date is turned back into a day of its year.
    FDoc.SetDayNumber(DayOfYear(picked.year(), picked.month(), picked.day()));
    FDoc.SetSolved(false);
}
