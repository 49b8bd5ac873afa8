#include "CalcDetailsForm.h"

#include "CalcDetails.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The value beside its name: the short columns first, the long formulas after them (and in full in the
// pane under the list).
enum TColumn { colName, colSymbol, colValue, colUnit, colFormula, colWithValues, colCount };

// A step's key, so that the same step stays current when the hour changes.
constexpr int KeyRole = Qt::UserRole;

QTreeWidgetItem* SectionItem(const QString& name, const QFont& font) {
    auto* item = new QTreeWidgetItem(QStringList{name});
    QFont bold = font;
    bold.setBold(true);
    item->setFont(colName, bold);
    return item;
}

QTreeWidgetItem* StepItem(const TCalcStep& step) {
    auto* item = new QTreeWidgetItem(
        QStringList{step.Name, step.Symbol, step.ValueText(), step.Unit, step.Formula, step.WithValues});
    item->setTextAlignment(colValue, Qt::AlignRight | Qt::AlignVCenter);
    item->setData(colName, KeyRole, step.Key);
    return item;
}

// The pane's text for a row: its name, symbol, value and unit, then the formula and the formula with the
// values, each on its own line; a section's row gives its name.
QString PaneText(const QTreeWidgetItem* item) {
    if (!item) return {};
    if (item->data(colName, KeyRole).isNull()) return item->text(colName);
    QString head = item->text(colName);
    if (!item->text(colSymbol).isEmpty()) head += QStringLiteral(", ") + item->text(colSymbol);
    head += QStringLiteral(" = ") + item->text(colValue);
    if (!item->text(colUnit).isEmpty()) head += QLatin1Char(' ') + item->text(colUnit);
    QStringList lines{head};
    if (!item->text(colFormula).isEmpty()) lines << QStringLiteral("Formula: ") + item->text(colFormula);
    if (!item->text(colWithValues).isEmpty())
        lines << QStringLiteral("With the values: ") + item->text(colWithValues);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

TCalcDetailsForm::TCalcDetailsForm(const TCalcDocument& doc, QWidget* parent) : QDialog(parent), FDoc(doc) {
    setObjectName(QStringLiteral("CalcDetailsForm"));
    setWindowTitle(QStringLiteral("Calculation Details"));
    setSizeGripEnabled(true);

    FTitle = new QLabel(this);
    FTitle->setTextFormat(Qt::PlainText);
    FTitle->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FTitle->setWordWrap(true); // the method's name stays whole beside the Hour box on a narrow window
    FHour = new QComboBox(this);
    FHour->setObjectName(QStringLiteral("HourBox"));
    for (int hour : doc.SolvedHours())
        FHour->addItem(QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')), hour);
    auto* hourLabel = new QLabel(QStringLiteral("&Hour:"), this);
    hourLabel->setBuddy(FHour);

    FList = new QTreeWidget(this);
    FList->setObjectName(QStringLiteral("DetailsList"));
    FList->setColumnCount(colCount);
    FList->setHeaderLabels({QStringLiteral("Quantity"), QStringLiteral("Symbol"), QStringLiteral("Value"),
                            QStringLiteral("Unit"), QStringLiteral("Formula"),
                            QStringLiteral("With the values")});
    FList->headerItem()->setTextAlignment(colValue, Qt::AlignRight | Qt::AlignVCenter);
    FList->setRootIsDecorated(false);
    FList->setUniformRowHeights(true);
    FList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FList->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    FList->setAlternatingRowColors(true); // a row is followed across the wide columns by its shade
    FList->header()->setStretchLastSection(false);

    // The current row's formulas wrapped to the window's width, so a long one is read whole at any scale.
    FPane = new QPlainTextEdit(this);
    FPane->setObjectName(QStringLiteral("FormulaPane"));
    FPane->setReadOnly(true);
    FPane->setTabChangesFocus(true);
    FPane->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    FPane->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    FPane->setFixedHeight(FPane->fontMetrics().lineSpacing() * 5 + 2 * FPane->frameWidth() +
                          2 * static_cast<int>(FPane->document()->documentMargin()));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The standard "&Close" would take Alt+C from "&Copy"; Esc closes.
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Close"));
    QPushButton* copy = buttons->addButton(QStringLiteral("&Copy"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("CopyButton"));
    copy->setAutoDefault(false);
    connect(copy, &QPushButton::clicked, this, &TCalcDetailsForm::CopyText);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* copyKey = new QAction(this);
    copyKey->setShortcut(QKeySequence::Copy);
    connect(copyKey, &QAction::triggered, this, &TCalcDetailsForm::CopyText);
    addAction(copyKey);

    auto* top = new QHBoxLayout;
    top->addWidget(FTitle, 1);
    top->addWidget(hourLabel);
    top->addWidget(FHour);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(FList, 1);
    layout->addWidget(FPane);
    layout->addWidget(buttons);
    setTabOrder(FHour, FList);
    setTabOrder(FList, FPane);
    FList->setFocus(); // the rows first; Alt+H reaches the hour

    connect(FList, &QTreeWidget::currentItemChanged, this, &TCalcDetailsForm::ShowCurrentRow);
    connect(FHour, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) Fill(FHour->itemData(index).toInt());
    });
    // Room for the title, a few rows, the pane and the buttons; wider text scrolls sideways.
    setMinimumSize(560, 360);
}

void TCalcDetailsForm::SetHour(int hour) {
    const int index = FHour->findData(hour);
    if (index >= 0 && index != FHour->currentIndex())
        FHour->setCurrentIndex(index); // fills through the box's signal
    else
        Fill(hour);
    FitWindow();
}

// The steps of `hour`, keeping the current step current, so that hours are compared row by row.
void TCalcDetailsForm::Fill(int hour) {
    const QTreeWidgetItem* current = FList->currentItem();
    const QVariant key = current ? current->data(colName, KeyRole) : QVariant();
    const QList<TCalcStep> steps = CalcDetails(FDoc, hour);
    FText = CalcDetailsText(FDoc, hour);
    FTitle->setText(steps.isEmpty() ? QString() : DetailsTitle(FDoc, hour));
    FList->clear();
    QTreeWidgetItem* keep = nullptr;
    QString section;
    for (const TCalcStep& step : steps) {
        if (step.Section != section) {
            section = step.Section;
            QTreeWidgetItem* item = SectionItem(section, FList->font());
            FList->addTopLevelItem(item);
            item->setFirstColumnSpanned(true);
        }
        QTreeWidgetItem* item = StepItem(step);
        FList->addTopLevelItem(item);
        if (!keep && !key.isNull() && item->data(colName, KeyRole) == key) keep = item;
    }
    if (!keep && FList->topLevelItemCount() > 1) keep = FList->topLevelItem(1); // the first step
    FList->setCurrentItem(keep);
    ShowCurrentRow();
    FitColumns();
}

void TCalcDetailsForm::ShowCurrentRow() {
    FPane->setPlainText(PaneText(FList->currentItem()));
}

// Each column as wide as its widest text and a gap.
void TCalcDetailsForm::FitColumns() {
    const int gap = 2 * fontMetrics().averageCharWidth();
    for (int c = 0; c < colCount; ++c) {
        FList->resizeColumnToContents(c);
        FList->setColumnWidth(c, FList->columnWidth(c) + gap);
    }
}

// The window wide enough for every column where the screen allows, so a checker reads each row without
// scrolling; on a narrow screen the value still stands beside its name and the pane shows the formulas.
void TCalcDetailsForm::FitWindow() {
    const int columns =
        FList->header()->length() + 2 * FList->frameWidth() + FList->verticalScrollBar()->sizeHint().width();
    const QMargins margins = layout()->contentsMargins();
    const QSize wanted(columns + margins.left() + margins.right(), 700);
    resize(screen() ? wanted.boundedTo(screen()->availableSize() * 0.9) : wanted);
}

void TCalcDetailsForm::CopyText() {
    QGuiApplication::clipboard()->setText(FText);
}
