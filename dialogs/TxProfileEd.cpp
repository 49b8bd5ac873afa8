/*
 * Edits a 24-hour profile held in FValues, which is the one copy every view is built from. Refresh
 * writes FValues into the grid's value column, the bar set and the line series, then rescales the
 * value axis. A finished cell edit comes back through HrsGridDoSetData, which parses the text,
 * clamps it, stores it and updates only that hour's bar and point. The clipboard commands, the
 * adjuster and Accept each change FValues and then call Refresh. showEvent reloads everything, so
 * the caller must call SetValues and the setters before each showing.
 */
#include "TxProfileEd.h"

#include "ProfileChart.h"
#include "controls/ProfileText.h"
#include "controls/TxFmtEdit.h"
#include "controls/TxGrids.h"
#include "controls/TxNumText.h"
#include "storage/PlainText.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

namespace {

const QColor Teal(64, 128, 128);
const QString ReadyText = QStringLiteral("Ready...");
constexpr int HourColWidth = 25;

// Builds one adjuster box with its object name, display format and starting value, right-aligned
// and at most 80 pixels wide.
TxFEdit* AdjusterEdit(const char* name, const QString& format, double value) {
    auto* edit = new TxFEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetFormatStr(format);
    edit->SetValue(value);
    edit->setAlignment(Qt::AlignRight);
    edit->setMaximumWidth(80);
    return edit;
}

// WidgetWithChildrenShortcut lets the key fire only while the grid or its cell editor has the
// focus, so Ctrl+C in an adjuster box still copies that box's text. The empty default key gives
// Delete no shortcut.
QAction* Command(QWidget* owner, const QString& text, QKeySequence key = {}) {
    auto* action = new QAction(text, owner);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    return action;
}

} // namespace

// The shift goes into a fresh array because moving values in place would overwrite hours not yet
// moved. One wrap is enough for a shift in -24..24. Example: offset 1, multiplier 2, shift 2 sends
// hour 23's value 5 to hour 25, which wraps to 1, and it becomes 11 there.
void AdjustProfile(TProfile24& values, double offset, double multiplier, int shift) {
    TProfile24 shifted{};
    for (int j = 0; j < 24; ++j) {
        int to = j + shift;
        if (to > 23) to -= 24;
        if (to < 0) to += 24;
        shifted[to] = offset + values[j] * multiplier;
    }
    values = shifted;
}

// Example: a largest value of 10 and a smallest of -5 give -5.5 to 11. A largest of -2 and a
// smallest of -5 give -5.5 to -2.2. A profile of all zeros gives 0 to 0, and the function returns
// false.
bool ProfileEditRange(const TProfile24& values, double& bottom, double& top) {
    double largest = 0, smallest = 0;
    ProfileMaxMin(values, largest, smallest);
    bottom = smallest - 0.1 * std::fabs(smallest);
    top = largest * 1.1;
    return bottom < top;
}

TProfileEdForm::TProfileEdForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ProfileEdForm"));
    setWindowTitle(QStringLiteral("Profile Editor"));
    setSizeGripEnabled(true);
    setMinimumSize(450, 490);
    resize(620, 520);

    auto* tools = new QToolBar;
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // On a tool bar, addAction with a member pointer connects the action's triggered signal to
    // that slot.
    QAction* accept = tools->addAction(QStringLiteral("&Accept"), this, &TProfileEdForm::AcceptProfile);
    accept->setToolTip(QStringLiteral("Accept and close"));
    QAction* cancel = tools->addAction(QStringLiteral("&Cancel"), this, &TProfileEdForm::reject);
    cancel->setToolTip(QStringLiteral("Ignore changes and close"));
    // A tool button shows its text without the mnemonic, so the Alt+letter keys are set here.
    for (QAction* a : {accept, cancel})
        a->setShortcut(QKeySequence::mnemonic(a->text()));
    // Escape first closes an open cell editor, dropping what was typed there, then cancels, as in any
    // dialog: the grid, which has the focus, would otherwise take the key.
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence::Cancel);
    escape->setShortcutContext(Qt::WindowShortcut);
    connect(escape, &QAction::triggered, this, &TProfileEdForm::EscapePressed);
    addAction(escape);

    // Left: the hour/value grid under its headings.
    FCaptionLabel = PlainLabel();
    auto* hrLabel = PlainLabel(QStringLiteral("Hr"));
    hrLabel->setFixedWidth(HourColWidth + 2);
    hrLabel->setAlignment(Qt::AlignCenter);
    FCaptionLabel->setAlignment(Qt::AlignCenter);
    FHrsGrid = new TxStringGrid;
    FHrsGrid->setObjectName(QStringLiteral("HrsGrid"));
    FHrsGrid->SetColCount(2);
    FHrsGrid->SetRowCount(24);
    FHrsGrid->SetFixedCols(1);
    FHrsGrid->SetFixedRows(0);
    FHrsGrid->FocusCell(1, 0); // the first opening starts at hour 0; later ones where the last one left
    // Each row is one text line plus 4 pixels tall, so all 24 hours scroll in a narrow column.
    FHrsGrid->SetDefaultRowHeight(FHrsGrid->fontMetrics().height() + 4);
    FHrsGrid->SetColWidths(0, HourColWidth);
    FHrsGrid->SetOptions(
        {xgoFixedVertLine, xgoFixedHorzLine, xgoVertLine, xgoHorzLine, xgoRangeSelect, xgoEditing});
    FHrsGrid->SetScrollBars(TScrollStyle::ssVertical);
    FHrsGrid->setFixedWidth(150);
    for (int r = 0; r < 24; ++r)
        FHrsGrid->SetCells(0, r, QString::number(r));
    // The grid reports through these callbacks: a finished cell edit, a request to open the
    // editor, and a key press.
    FHrsGrid->OnDoSetData = [this](TxCustomGrid*, int c, int r) { HrsGridDoSetData(c, r); };
    FHrsGrid->OnCanEditShow = [this](TxCustomGrid*, int c, int, bool& can) { HrsGridCanEditShow(c, can); };
    FHrsGrid->OnKeyDown = [this](TxCustomGrid*, int& key, Qt::KeyboardModifiers mods) {
        HrsGridKeyDown(key, mods);
    };
    // The clipboard commands act on the whole profile, whatever cells are selected.
    QAction* cut = Command(FHrsGrid, QStringLiteral("Cut"), QKeySequence::Cut);
    QAction* copy = Command(FHrsGrid, QStringLiteral("&Copy"), QKeySequence::Copy);
    QAction* paste = Command(FHrsGrid, QStringLiteral("&Paste"), QKeySequence::Paste);
    QAction* remove = Command(FHrsGrid, QStringLiteral("Delete"));
    connect(cut, &QAction::triggered, this, &TProfileEdForm::CutProfile);
    connect(copy, &QAction::triggered, this, &TProfileEdForm::CopyProfile);
    connect(paste, &QAction::triggered, this, &TProfileEdForm::PasteProfile);
    connect(remove, &QAction::triggered, this, &TProfileEdForm::DeleteProfile);
    auto separator = [this] {
        auto* s = new QAction(this);
        s->setSeparator(true);
        return s;
    };
    // With ActionsContextMenu these actions become the grid's right-click menu. The separators
    // belong to the dialog.
    FHrsGrid->addActions({cut, separator(), copy, paste, separator(), remove});
    FHrsGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* headings = new QHBoxLayout;
    headings->setSpacing(0);
    headings->addWidget(hrLabel);
    headings->addWidget(FCaptionLabel, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(headings);
    left->addWidget(FHrsGrid, 1);

    // Right: the chart, the chart choice and the adjuster.
    FBarSet = new QBarSet(QString());
    FBarSet->setColor(Teal);
    FBarSet->setBorderColor(Teal);
    FBars = new QBarSeries;
    FBars->append(FBarSet);
    FLine = new QLineSeries;
    FLine->setPen(QPen(Teal, 2));
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    chart->addSeries(FBars);
    chart->addSeries(FLine);
    QValueAxis* hours = HourAxis(QStringLiteral("Time, Hr"), 3);
    SetHourRange(hours, 0, 23);
    FValueAxis = new QValueAxis;
    chart->addAxis(hours, Qt::AlignBottom);
    chart->addAxis(FValueAxis, Qt::AlignLeft);
    // Each series is attached to both axes, which must already be added to the chart. Without this
    // the bars and the line would not follow the hour range or the rescaled value axis.
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(hours);
        series->attachAxis(FValueAxis);
    }
    auto* chartView = new QChartView(chart);
    chartView->setRenderHint(QPainter::Antialiasing);
    chartView->setMinimumSize(250, 220);

    FLineRadio = new QRadioButton(QStringLiteral("&Line Chart"));
    FBarRadio = new QRadioButton(QStringLiteral("&Bar Chart"));
    FLineRadio->setChecked(true);
    // The two radio buttons are exclusive, so the line button toggles on every change of choice
    // and one connection covers both.
    connect(FLineRadio, &QRadioButton::toggled, this, &TProfileEdForm::UpdateSeriesVisibility);
    // One above the other: side by side they do not fit beside the adjuster at the smallest size.
    auto* choice = new QVBoxLayout;
    choice->addWidget(FLineRadio);
    choice->addWidget(FBarRadio);
    choice->addStretch();

    FOffsetEdit = AdjusterEdit("OffsetEdit", QStringLiteral("%0.2f"), 0.0);
    FMultiplierEdit = AdjusterEdit("MultiplierEdit", QStringLiteral("%0.2f"), 1.0);
    FTimeShiftEdit = AdjusterEdit("TimeShiftEdit", QStringLiteral("%0.0f"), 0.0);
    // The ±23 range keeps the shift inside the -24..24 that AdjustProfile's single wrap handles.
    FTimeShiftEdit->SetRangeLo(-23);
    FTimeShiftEdit->SetRangeHi(23);
    auto* apply = new QPushButton(QStringLiteral("A&pply"));
    apply->setToolTip(QStringLiteral("Apply adjustment to profile"));
    // Return pressed elsewhere in the dialog never stands in for Apply.
    apply->setAutoDefault(false);
    apply->setShortcut(QKeySequence::mnemonic(apply->text()));
    connect(apply, &QPushButton::clicked, this, &TProfileEdForm::ApplyAdjustment);
    auto* adjuster = new QFormLayout;
    AddPlainRow(adjuster, QStringLiteral("&Offset"), FOffsetEdit);
    AddPlainRow(adjuster, QStringLiteral("&Multiplier"), FMultiplierEdit);
    AddPlainRow(adjuster, QStringLiteral("&Time Shift"), FTimeShiftEdit);
    adjuster->addRow(QString(), apply);
    auto* lower = new QHBoxLayout;
    lower->addLayout(choice, 1);
    lower->addLayout(adjuster);
    auto* right = new QVBoxLayout;
    right->addWidget(chartView, 1);
    right->addLayout(lower);

    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);
    FStatusBar = new QStatusBar;
    FStatusBar->showMessage(ReadyText);
    // Zero margins and spacing let the tool bar and status bar run to the dialog's edges.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    auto* bodyBox = new QWidget;
    bodyBox->setLayout(body);
    layout->addWidget(bodyBox, 1);
    layout->addWidget(FStatusBar);
}

// The order of the limits does not matter, because HrsGridDoSetData takes their min and max.
void TProfileEdForm::SetLimits(double lower, double upper) {
    FLowerLimit = lower;
    FUpperLimit = upper;
}

void TProfileEdForm::SetLineChart(bool on) {
    (on ? FLineRadio : FBarRadio)->setChecked(true);
    UpdateSeriesVisibility();
}

bool TProfileEdForm::LineChart() const {
    return FLineRadio->isChecked();
}

void TProfileEdForm::UpdateSeriesVisibility() {
    FLine->setVisible(LineChart());
    FBars->setVisible(!LineChart());
}

void TProfileEdForm::showEvent(QShowEvent* event) {
    // Each showing edits the caller's profile: a value typed before a Cancel is gone (Refresh closes
    // the cell editor unread), and the grid opens with no cell editor.
    FStatusBar->showMessage(ReadyText);
    FCaptionLabel->setText(FValueCaption);
    FHrsGrid->SetColFormatStr(1, FValueFormat);
    // The value column fills what the viewport leaves after the hour column, but never less than
    // 40 pixels. The width is only known once the dialog is shown.
    FHrsGrid->SetColWidths(1, std::max(FHrsGrid->viewport()->width() - HourColWidth - 5, 40));
    Refresh();
    // The row is kept from the last showing, and only the column is forced to the value column.
    FHrsGrid->FocusCell(1, FHrsGrid->Row());
    UpdateSeriesVisibility();
    QDialog::showEvent(event);
    FHrsGrid->setFocus();
}

void TProfileEdForm::Refresh() {
    // Every cell is written again: a cell editor left open would hold its cell's old text and put it
    // back when it closed.
    FHrsGrid->DiscardEditor();
    for (int h = 0; h < 24; ++h)
        ShowValue(h);
    FillProfileSeries(FValues, 0, 23, FBarSet, FLine);
    RescaleValueAxis();
}

void TProfileEdForm::ShowValue(int hour) {
    FHrsGrid->SetCells(1, hour, FormatFloat(FValueFormat, FValues[hour]));
}

void TProfileEdForm::RescaleValueAxis() {
    double bottom = 0, top = 0;
    // When the range is empty, as for an all-zero profile, the axis keeps its previous range.
    if (ProfileEditRange(FValues, bottom, top)) SetValueRange(FValueAxis, bottom, top);
}

void TProfileEdForm::HrsGridCanEditShow(int col, bool& canEdit) const {
    // Only a veto: the grid opens its editor only when asked to (F2, Return, a typed key, a second
    // click), never because the current cell moved.
    canEdit = canEdit && col == 1 && FEditable;
}

bool TProfileEdForm::CellEditorOpen() const {
    // The editor may not exist before the first edit, and after HideEditor it is hidden, so both
    // are checked.
    const QWidget* editor = FHrsGrid->InplaceEditor();
    return editor && editor->isVisible();
}

// Keys the open cell editor passes on: Escape drops the typing, and a paste of a whole profile (a
// spreadsheet row or column) pastes the profile rather than putting 24 numbers into one cell.
void TProfileEdForm::HrsGridKeyDown(int& key, Qt::KeyboardModifiers mods) {
    if (!CellEditorOpen()) return;
    if (key == Qt::Key_Escape) {
        EscapePressed();
        key = 0;
        return;
    }
    // The key is rebuilt with its modifiers so it can be compared with every platform binding for
    // Paste.
    const QKeySequence pressed(QKeyCombination(mods, Qt::Key(key)));
    if (!QKeySequence::keyBindings(QKeySequence::Paste).contains(pressed)) return;
    // The read only checks whether the clipboard holds a whole profile. PasteProfile reads the
    // clipboard again itself.
    TProfile24 pasted{};
    // Anything else (one number, a word) is pasted into the cell as text.
    if (!ReadProfileText(QGuiApplication::clipboard()->text(), pasted)) return;
    PasteProfile();
    // A zero key stops the cell editor from handling the key as well.
    key = 0;
}

void TProfileEdForm::EscapePressed() {
    // The first Escape only closes the cell editor, and a second one cancels the dialog.
    if (CellEditorOpen())
        FHrsGrid->DiscardEditor();
    else
        reject();
}

// Called once the cell editor has put its text into the cell. Only value cells of hours 0..23 are
// taken.
void TProfileEdForm::HrsGridDoSetData(int col, int row) {
    if (col != 1 || row < 0 || row > 23) return;
    double value = 0;
    const QString text = FHrsGrid->Cells(col, row);
    if (!TryStrToFloat(text, value)) {
        ShowValue(row); // the stored value stays
        ShowPlainMessage(this, QMessageBox::Warning, windowTitle(), ConvertErrorMessage(text));
        return;
    }
    if (FLowerLimit != FUpperLimit) {
        // Example: with limits 100 and 0 (either order), a typed 150 is stored as 100 and a typed
        // -3 as 0.
        value = std::clamp(value, std::min(FLowerLimit, FUpperLimit), std::max(FLowerLimit, FUpperLimit));
        ShowValue(row);
    }
    FValues[row] = value;
    ShowValue(row);
    // Only this hour's bar and point are replaced rather than all 24, and then the axis is
    // rescaled to the new extremes.
    FBarSet->replace(row, value);
    FLine->replace(row, QPointF(row, value));
    RescaleValueAxis();
}

// The profile goes to the clipboard before it is cleared, so it can be pasted back.
void TProfileEdForm::CutProfile() {
    CopyProfile();
    DeleteProfile();
}

void TProfileEdForm::CopyProfile() {
    // The clipboard gets one decimal for each hour, whatever format the value cells use.
    QGuiApplication::clipboard()->setText(ProfileText(FValues, QStringLiteral("%0.1f")));
}

bool TProfileEdForm::PasteProfile() {
    // The read works on a copy, so a failed read leaves FValues as it was. The reader's reason
    // goes to the status bar.
    TProfile24 pasted = FValues;
    QString problem;
    if (!ReadProfileText(QGuiApplication::clipboard()->text(), pasted, &problem)) {
        SystemBeep();
        FStatusBar->showMessage(problem + QStringLiteral(" The profile is unchanged."));
        return false;
    }
    FValues = pasted;
    Refresh();
    FStatusBar->showMessage(ReadyText);
    return true;
}

void TProfileEdForm::DeleteProfile() {
    FillProfile(FValues, 0);
    Refresh();
}

// A box whose value does not read as a number counts as 0. An unreadable multiplier therefore
// turns every hour into the offset.
double TProfileEdForm::AdjusterValue(TxFEdit* box) const {
    CommitEdit(box);
    bool ok = false;
    const double value = box->Value().toDouble(&ok);
    return ok ? value : 0.0;
}

void TProfileEdForm::ApplyAdjustment() {
    // Closing the cell editor first commits a value being typed, so the adjustment includes it.
    FHrsGrid->HideEditor();
    const double offset = AdjusterValue(FOffsetEdit);
    const double multiplier = AdjusterValue(FMultiplierEdit);
    // lround rounds halves away from zero, so 2.5 gives a shift of 3 and -2.5 gives -3.
    const int shift = int(std::lround(AdjusterValue(FTimeShiftEdit)));
    AdjustProfile(FValues, offset, multiplier, shift);
    Refresh();
}

void TProfileEdForm::reject() {
    // The editor is discarded rather than hidden, so no half-typed value reaches HrsGridDoSetData.
    FHrsGrid->DiscardEditor();
    QDialog::reject();
}

void TProfileEdForm::AcceptProfile() {
    FHrsGrid->HideEditor(); // a value still being typed is committed
    // The cells are read back into FValues. A cell that does not parse keeps the value already
    // stored for that hour.
    for (int h = 0; h < 24; ++h) {
        double value = 0;
        if (TryStrToFloat(FHrsGrid->Cells(1, h), value)) FValues[h] = value;
    }
    accept();
}
