/*
 * Builds the Local page of results: four read-only fields for sunrise, sunset, declination and
 * equation of time, a time box with a clock-or-solar choice, an update button and a read-only text
 * list. Build must run before the other members reach the widgets; until then LocalChanged and
 * CommitTime do nothing. LocalChanged copies the document's local fields and lines into the
 * widgets. Edits to the time box or the radio choice go to the document at once through
 * CommitTime, while the button and Return also refresh the local angles. A double click on sunrise
 * or sunset sets the document's time from that field.
 */
#include "LocalPage.h"

#include "storage/PlainText.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A read-only field of the Local page.
QLineEdit* ReadOnlyField() {
    auto* edit = new QLineEdit;
    edit->setReadOnly(true);
    // Results are right-aligned and cannot be typed into.
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

} // namespace

TLocalPage::TLocalPage(TCalcDocument& doc) : TResultPageWidget(doc) {}

void TLocalPage::Build() {
    FSunriseEdit = ReadOnlyField();
    FSunsetEdit = ReadOnlyField();
    FSolDecEdit = ReadOnlyField();
    FEqnTimeEdit = ReadOnlyField();
    // A double click on sunrise or sunset puts that time into the time box.
    FSunriseEdit->installEventFilter(this);
    FSunsetEdit->installEventFilter(this);
    // The time box starts with the document's current local time text.
    FClockTimeEdit = new QLineEdit(FDoc.LocalTimeText());
    FClockTimeEdit->setAlignment(Qt::AlignRight);
    auto* fields = new QFormLayout;
    AddPlainRow(fields, QStringLiteral("Sunrise, Hour:Min"), FSunriseEdit);
    AddPlainRow(fields, QStringLiteral("Sunset, Hour:Min"), FSunsetEdit);
    AddPlainRow(fields, QStringLiteral("Solar Declination, Deg"), FSolDecEdit);
    AddPlainRow(fields, QStringLiteral("Equation of Time, min"), FEqnTimeEdit);
    AddPlainRow(fields, QStringLiteral("Time, Hours"), FClockTimeEdit);

    FClockTimeRadio = new QRadioButton(QStringLiteral("Clock Time"));
    FSolarTimeRadio = new QRadioButton(QStringLiteral("Solar Time"));
    (FDoc.LocalTimeIsSolar() ? FSolarTimeRadio : FClockTimeRadio)->setChecked(true);
    // The document always knows the time and its kind, for the Angles list's row clicks too.
    connect(FClockTimeEdit, &QLineEdit::textEdited, this, &TLocalPage::CommitTime);
    // toggled fires both when the solar button is checked and when it is unchecked, so this one
    // connection covers a switch in either direction.
    connect(FSolarTimeRadio, &QRadioButton::toggled, this, &TLocalPage::CommitTime);
    auto* update = LinkButton(QStringLiteral("Update Local Angles"));
    connect(update, &QPushButton::clicked, this, &TLocalPage::Label9Click);
    // Return in the time box updates the angles, as Return in a dialog's box runs its default button.
    connect(FClockTimeEdit, &QLineEdit::returnPressed, this, &TLocalPage::Label9Click);
    auto* kind = new QHBoxLayout;
    kind->addWidget(FClockTimeRadio);
    kind->addWidget(FSolarTimeRadio);
    kind->addStretch();

    FLocalMemo = new QPlainTextEdit;
    FLocalMemo->setReadOnly(true);
    for (QWidget* result : {static_cast<QWidget*>(FSunriseEdit), static_cast<QWidget*>(FSunsetEdit),
                            static_cast<QWidget*>(FSolDecEdit), static_cast<QWidget*>(FEqnTimeEdit),
                            static_cast<QWidget*>(FLocalMemo)})
        AddResultControl(result);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(kind);
    layout->addWidget(update);
    layout->addWidget(FLocalMemo, 1);
}

bool TLocalPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        // The double click's target is tested against both fields in turn; returning true consumes
        // the event, so the field never gets its own double-click handling.
        CommitTime(); // the radio buttons stay as they are
        if (watched == FSunriseEdit) FDoc.LocalTimeFromSunrise();
        if (watched == FSunsetEdit) FDoc.LocalTimeFromSunset();
        return true;
    }
    return TResultPageWidget::eventFilter(watched, event);
}

void TLocalPage::LocalChanged() {
    // FLocalMemo is created last in Build, so once it is set every field it updates exists.
    if (!FLocalMemo) return;
    const TLocalFields& f = FDoc.LocalFields();
    FSunriseEdit->setText(f.Sunrise);
    FSunsetEdit->setText(f.Sunset);
    FSolDecEdit->setText(f.Declination);
    FEqnTimeEdit->setText(f.EquationOfTime);
    FClockTimeEdit->setText(FDoc.LocalTimeText());
    FLocalMemo->setPlainText(FDoc.LocalLines().join(QLatin1Char('\n')));
}

void TLocalPage::CommitTime() {
    // The time text and its kind are sent together on each edit, so the document always holds the
    // current pair.
    if (FClockTimeEdit) FDoc.SetLocalTime(FClockTimeEdit->text(), FSolarTimeRadio->isChecked());
}

void TLocalPage::Label9Click() {
    CommitTime();
    // The time is committed first, so the refresh uses the box's text even when it was not edited
    // since the last commit.
    FDoc.RefreshLocalAngles();
}
