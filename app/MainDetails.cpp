// The Calculation Details command: the working behind one solved hour in its window.
#include "CalcDetails.h"
#include "CalcDetailsForm.h"
#include "Main.h"

#include <QTreeWidget>

// Only a row that is both current and selected supplies an hour; otherwise the hour stays empty
// and DetailsHour decides which hour to show.
void TMainForm::ActionCalcDetailsExecute() {
    std::optional<int> selected;
    if (const QTreeWidgetItem* row = AnglesList()->currentItem(); row && row->isSelected())
        selected = row->text(0).trimmed().toInt();
    ShowCalcDetails(selected);
}

void TMainForm::ShowCalcDetails(std::optional<int> hour) {
    // The edit being typed is committed first, so the solve uses it.
    CommitFocusedEdit();
    if (!FDoc.EnsureSolved()) return;
    hour = DetailsHour(FDoc, hour);
    // An empty hour after DetailsHour is reported as a day without sunrise.
    if (!hour) {
        ShowMessage(QStringLiteral("No hour was computed: the sun does not rise on this day."));
        return;
    }
    TCalcDetailsForm form(FDoc, this);
    form.SetHour(*hour);
    form.exec();
}
