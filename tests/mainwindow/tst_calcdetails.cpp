// The Calculation Details command as the user meets it: Calculate > Calculation Details... from the
// keyboard opens the working behind the Angles list's selected hour (the hour nearest solar noon when
// none is selected), a result row's menu opens it for that row, and Copy puts its text on the clipboard.
// Each value stands beside its name, the pane under the list shows the current row's formulas whole,
// and the Hour box (Alt+H) shows another solved hour.
#include "../common/ModalAnswer.h"
#include "../common/SavePicture.h"
#include "app/CalcDetails.h"
#include "app/CalcDetailsForm.h"
#include "app/Main.h"
#include "controls/TxNumText.h"

#include <QApplication>
#include <QComboBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace {

enum TColumn { colName, colSymbol, colValue, colUnit, colFormula, colWithValues };

// The rows of the window's list whose first cell is `name`.
QTreeWidgetItem* Row(QTreeWidget* list, const QString& name) {
    const QList<QTreeWidgetItem*> rows = list->findItems(name, Qt::MatchExactly, 0);
    return rows.value(0);
}

// Runs `check` on the details window once it shows, while `open` opens it, then closes it with Escape;
// true when it ran and the window closed again.
bool WhileDetailsShown(const std::function<void()>& open,
                       const std::function<void(TCalcDetailsForm*)>& check) {
    return WhileModalShown<TCalcDetailsForm>(open, [&](TCalcDetailsForm* details) {
        QTRY_VERIFY(details->isActiveWindow());
        check(details);
        QTest::keyClick(details, Qt::Key_Escape);
    });
}

// Walks the list to the row named `name` with Home and Down, as a user does; false when none is.
bool GoToRow(QTreeWidget* list, const QString& name) {
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->currentItem() && list->currentItem()->text(colName) == name) return true;
        QTest::keyClick(list, Qt::Key_Down);
    }
    return false;
}

// Whether the column lies whole within the visible width of the list.
bool ColumnVisible(QTreeWidget* list, int column) {
    const QHeaderView* header = list->header();
    const int left = header->sectionViewportPosition(column);
    return left >= 0 && left + header->sectionSize(column) <= list->viewport()->width();
}

void OpenFromCalculateMenu(TMainForm& form) {
    QTest::keyClick(&form, Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_D);
}

struct TProgram {
    TMainForm form;
    TProgram() {
        form.Document().ApplyInputs(ResetInputSet()); // the worked example
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }
};

} // namespace

class TestCalcDetailsCommand : public QObject {
    Q_OBJECT
private slots:
    // The Angles row picked with the keys: its hour's working, the values the solve stored; Alt+C copies
    // the text; and a picture of the window for the worked example at noon.
    void selectedAnglesRowFromTheKeyboard() {
        TProgram p;
        QTreeWidget* angles = p.form.AnglesList();
        angles->setFocus();
        QTest::keyClick(angles, Qt::Key_Home); // 06:00, the first row
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(angles, Qt::Key_Down);
        QCOMPARE(angles->currentItem()->text(0).trimmed(), QString("14"));
        QVERIFY(angles->currentItem()->isSelected());

        QGuiApplication::clipboard()->clear();
        QVERIFY(WhileDetailsShown(
            [&] { OpenFromCalculateMenu(p.form); },
            [&](TCalcDetailsForm* details) {
                QVERIFY(details->Text().startsWith("Calculation details at clock hour 14:00"));
                QTreeWidgetItem* dn = Row(details->List(), "Direct normal");
                QVERIFY(dn);
                QCOMPARE(dn->text(colSymbol), QString("DN"));
                QCOMPARE(dn->text(colFormula),
                         QString("DN = A · exp(−P · B / sin β), 0 unless β > 0.001 rad"));
                QCOMPARE(dn->text(colValue), FormatFloat("%0.2f", p.form.Document().NormalProfile()[14]));
                QCOMPARE(dn->text(colUnit), QString("W/m2"));
                QTest::keyClick(details, Qt::Key_C, Qt::AltModifier);
                QTRY_COMPARE(QGuiApplication::clipboard()->text(), CalcDetailsText(p.form.Document(), 14));
            }));
    }

    // No row selected: the hour nearest solar noon. The window at its first size shows every column
    // whole, and at its smallest size still the title, rows and buttons.
    void noSelectionGivesNoonAndLooksRight() {
        TProgram p;
        p.form.AnglesList()->clearSelection();
        QVERIFY(WhileDetailsShown(
            [&] { OpenFromCalculateMenu(p.form); },
            [&](TCalcDetailsForm* details) {
                QVERIFY(details->Text().startsWith("Calculation details at clock hour 12:00"));
                QCOMPARE(Row(details->List(), "Solar heat gain factor")->text(colValue), QString("698.80"));
                // As wide as the columns need where the screen allows: then none scrolls out of sight.
                QHeaderView* header = details->List()->header();
                const int room = details->screen()->availableSize().width() * 9 / 10;
                QVERIFY2(
                    header->length() <= details->List()->viewport()->width() || details->width() >= room - 1,
                    qPrintable(
                        QString("%1 > %2").arg(header->length()).arg(details->List()->viewport()->width())));
                for (int c = 0; c < header->count(); ++c)
                    QVERIFY(header->sectionSize(c) >= header->sectionSizeHint(c));
                // The picture at a desktop's size (the test screen is smaller than the window would be).
                details->resize(header->length() + 60, 700);
                SavePicture(*details, QStringLiteral("calcdetails"));
                details->resize(1152, 700);
                SavePicture(*details, QStringLiteral("calcdetails-1152"));
                details->resize(details->minimumSize());
                SavePicture(*details, QStringLiteral("calcdetails-minimum"));
            }));
    }

    // Each value and its unit beside the name, in sight without scrolling sideways, at the size the
    // window opens with and at its smallest.
    void valueBesideItsName_data() {
        QTest::addColumn<bool>("smallest");
        QTest::newRow("first size") << false;
        QTest::newRow("smallest") << true;
    }
    void valueBesideItsName() {
        QFETCH(bool, smallest);
        TProgram p;
        p.form.AnglesList()->clearSelection();
        QVERIFY(WhileDetailsShown(
            [&] { OpenFromCalculateMenu(p.form); },
            [&](TCalcDetailsForm* details) {
                if (smallest) details->resize(details->minimumSize());
                QTreeWidget* list = details->List();
                QCOMPARE(list->horizontalScrollBar()->value(), 0);
                for (int c : {colName, colSymbol, colValue, colUnit})
                    QTRY_VERIFY2(ColumnVisible(list, c), qPrintable(list->headerItem()->text(c)));
            }));
    }

    // The Hour box lists the solved hours; Alt+H and Down show the next hour's steps, the same step
    // still current, and Copy takes that hour's text.
    void hourBoxFromTheKeyboard() {
        TProgram p;
        p.form.AnglesList()->clearSelection();
        const TCalcDocument& doc = p.form.Document();
        QVERIFY(WhileDetailsShown(
            [&] { OpenFromCalculateMenu(p.form); },
            [&](TCalcDetailsForm* details) {
                QComboBox* box = details->HourBox();
                QStringList hours;
                for (int hour : doc.SolvedHours())
                    hours << QString("%1:00").arg(hour, 2, 10, QChar('0'));
                QStringList listed;
                for (int i = 0; i < box->count(); ++i)
                    listed << box->itemText(i);
                QCOMPARE(listed, hours);
                QCOMPARE(box->currentText(), QString("12:00"));

                QVERIFY(GoToRow(details->List(), "Direct normal"));
                QTest::keyClick(details, Qt::Key_H, Qt::AltModifier);
                QTRY_VERIFY(box->hasFocus());
                QTest::keyClick(box, Qt::Key_Down);
                QCOMPARE(box->currentText(), QString("13:00"));

                QStringList expected; // each step's name, value and formula with the values
                for (const TCalcStep& step : CalcDetails(doc, 13))
                    expected << step.Name + " | " + step.ValueText() + " | " + step.WithValues;
                QStringList shown; // the rows under the sections' rows
                for (int i = 0; i < details->List()->topLevelItemCount(); ++i) {
                    const QTreeWidgetItem* row = details->List()->topLevelItem(i);
                    if (!row->isFirstColumnSpanned())
                        shown << row->text(colName) + " | " + row->text(colValue) + " | " +
                                     row->text(colWithValues);
                }
                QVERIFY(!expected.isEmpty());
                QCOMPARE(shown, expected);
                QCOMPARE(details->List()->currentItem()->text(colName), QString("Direct normal"));
                QCOMPARE(details->List()->currentItem()->text(colValue),
                         FormatFloat("%0.2f", doc.NormalProfile()[13]));
                QGuiApplication::clipboard()->clear();
                QTest::keyClick(details, Qt::Key_C, Qt::ControlModifier);
                QTRY_COMPARE(QGuiApplication::clipboard()->text(), CalcDetailsText(doc, 13));
            }));
    }

    // The pane under the list shows the current row's formula and the formula with the values whole,
    // wrapped to the window's width, even for the longest at the window's smallest size.
    void paneShowsTheFormulaWhole() {
        TProgram p;
        p.form.AnglesList()->clearSelection();
        const TCalcDocument& doc = p.form.Document();
        TCalcStep longest;
        for (const TCalcStep& step : CalcDetails(doc, 12))
            if (step.Formula.size() + step.WithValues.size() >
                longest.Formula.size() + longest.WithValues.size())
                longest = step;
        QVERIFY(WhileDetailsShown(
            [&] { OpenFromCalculateMenu(p.form); },
            [&](TCalcDetailsForm* details) {
                details->resize(details->minimumSize());
                QVERIFY(GoToRow(details->List(), longest.Name));
                QPlainTextEdit* pane = details->FormulaPane();
                const QString text = pane->toPlainText();
                QVERIFY2(text.contains(longest.Formula), qPrintable(text));
                QVERIFY2(text.contains(longest.WithValues), qPrintable(text));
                QTRY_COMPARE(pane->horizontalScrollBar()->maximum(), 0);
                QTRY_COMPARE(pane->verticalScrollBar()->maximum(), 0);
                SavePicture(*details, QStringLiteral("calcdetails-longest-formula"));
            }));
    }

    // A Solar row's menu, from the menu key: the working behind that row's hour.
    void rowMenuOfTheSolarList() {
        TProgram p;
        p.form.Pages()->setCurrentIndex(pgSolar);
        QTreeWidget* solar = p.form.SolarList();
        solar->setFocus();
        QTest::keyClick(solar, Qt::Key_Home);
        QTest::keyClick(solar, Qt::Key_Down); // 07:00
        const QRect row = solar->visualItemRect(solar->currentItem());
        // The menu key reaches a widget as a keyboard context-menu event from the desktop's platform
        // layer, which the offscreen test platform does not make from the key.
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, row.center(),
                                  solar->viewport()->mapToGlobal(row.center()));
        QVERIFY(WhileDetailsShown(
            [&] {
                QTimer::singleShot(50, [] { // inside the menu's own loop
                    QTRY_VERIFY(QApplication::activePopupWidget());
                    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_D);
                });
                QApplication::sendEvent(solar->viewport(), &menuKey);
            },
            [&](TCalcDetailsForm* details) {
                QVERIFY(details->Text().startsWith("Calculation details at clock hour 07:00"));
            }));
    }
};

QTEST_MAIN(TestCalcDetailsCommand)
#include "tst_calcdetails.moc"
