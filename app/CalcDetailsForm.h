#pragma once
// The Calculation Details window: the working behind one solved clock hour, read-only, one row a step
// (quantity, symbol, value, unit, then the formula and the formula with the values put in) under a row
// for each part of the calculation. A pane under the list shows the current row's formulas in full,
// wrapped, and the Hour box picks another solved hour. Copy puts the same text on the clipboard as the
// command line's --explain.
#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTreeWidget;
class TCalcDocument;

class TCalcDetailsForm : public QDialog {
    Q_OBJECT
public:
    // `doc` is solved and outlives the window; the Hour box lists its solved hours.
    explicit TCalcDetailsForm(const TCalcDocument& doc, QWidget* parent = nullptr);

    // Shows the steps of `hour` (nothing when the solve did not compute it) and sizes the window to
    // its columns.
    void SetHour(int hour);
    QTreeWidget* List() const { return FList; }
    QComboBox* HourBox() const { return FHour; }
    // The wrapped pane with the current row's formula and the formula with the values.
    QPlainTextEdit* FormulaPane() const { return FPane; }
    // The text that Copy puts on the clipboard.
    const QString& Text() const { return FText; }
    // Puts the text on the clipboard ("&Copy", Ctrl+C).
    void CopyText();

private:
    void Fill(int hour);
    void ShowCurrentRow();
    void FitColumns();
    void FitWindow();

    const TCalcDocument& FDoc;
    QLabel* FTitle = nullptr;
    QComboBox* FHour = nullptr;
    QTreeWidget* FList = nullptr;
    QPlainTextEdit* FPane = nullptr;
    QString FText;
};
