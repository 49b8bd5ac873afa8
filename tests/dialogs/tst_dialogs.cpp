// The row dialogs on their own: the calendar's season entries and OK, the azimuth picker's labels, the
// angle illustration's two click areas, and a picture of each.
#include "../common/SavePicture.h"
#include "dialogs/SelectAngleDlg.h"
#include "dialogs/SelectAzimuthDlg.h"
#include "dialogs/TxCalendar.h"
#include "solar/TSolar.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTest>

// Each private slot is a test that Qt Test runs in turn. A slot ending in _data feeds rows to the
// slot of the same name, which reads each column with QFETCH.
class TestDialogs : public QObject {
    Q_OBJECT

private slots:
    // "Seasons..." opens its menu; an entry keeps the year shown, so the day number depends on it.
    void seasonsKeepTheYearShown_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("dayNumber");
        // Each leap-year number is one more than the common-year number for the same entry. For
        // example, entry 0 expects 80 in 2023 but 81 in 2024, so an entry that ignores the shown
        // year fails one of the two rows.
        const int common[] = {80, 172, 266, 356};
        const int leap[] = {81, 173, 267, 357};
        for (int i = 0; i < 4; ++i) {
            QTest::addRow("2023 entry %d", i) << 2023 << i << common[i];
            QTest::addRow("2024 entry %d", i) << 2024 << i << leap[i];
        }
    }
    void seasonsKeepTheYearShown() {
        QFETCH(int, year);
        QFETCH(int, entry);
        QFETCH(int, dayNumber);
        TCalendarForm form;
        // A mid-January date only fixes the year the calendar shows. The season entry must keep
        // that year and change just the day.
        form.SetDate(QDate(year, 1, 15));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.SeasonsButton()->setFocus();
        QTest::keyClick(form.SeasonsButton(), Qt::Key_Space);
        QTRY_VERIFY(form.SeasonsMenu()->isVisible());
        // Down is pressed entry + 1 times, so entry 0 takes one press and entry 3 takes four.
        // Return then picks the highlighted item.
        for (int i = 0; i <= entry; ++i)
            QTest::keyClick(form.SeasonsMenu(), Qt::Key_Down);
        QTest::keyClick(form.SeasonsMenu(), Qt::Key_Return);
        const QDate d = form.Date();
        QCOMPARE(d.year(), year);
        QCOMPARE(DayOfYear(d.year(), d.month(), d.day()), dayNumber);
        QTest::keyClick(&form, Qt::Key_Return); // OK is the default button
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }

    void calendarEscapeClosesWithoutOk() {
        TCalendarForm form;
        form.SetDate(QDate(2023, 6, 21));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Escape rejects the dialog, and the date set before showing must come back unchanged.
        QTest::keyClick(&form, Qt::Key_Escape);
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(form.Date(), QDate(2023, 6, 21));
        SavePicture(form, "calendar");
    }

    void azimuthLabels_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("azimuth");
        // South is 0, westward labels are positive and eastward labels are negative.
        QTest::newRow("S") << "S" << 0.0;
        QTest::newRow("SW") << "SW" << 45.0;
        QTest::newRow("W") << "W" << 90.0;
        QTest::newRow("NW") << "NW" << 135.0;
        QTest::newRow("N") << "N" << 180.0;
        // NE is expected as 225 rather than the equal direction -135, so the table runs from -90
        // to 225.
        QTest::newRow("NE, not -135") << "NE" << 225.0;
        QTest::newRow("E") << "E" << -90.0;
        QTest::newRow("SE") << "SE" << -45.0;
    }
    void azimuthLabels() {
        QFETCH(QString, label);
        QFETCH(double, azimuth);
        // A click, or Return, Enter or Space on the focused point.
        for (int key : {0, int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Space)}) {
            // A fresh form is made for each pass because an accepted form is closed. Its start
            // value of 12.5 is one that no label gives, so a pass that changes nothing fails.
            TSelectAzimuthForm form;
            form.SetAzimuth(12.5);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            QPushButton* link = form.Link(label);
            QVERIFY(link && link->isVisible());
            // The link must lie wholly inside the form, so a label drawn partly off its edge fails
            // even if it can still be clicked.
            QVERIFY(form.rect().contains(link->geometry()));
            if (key == 0) {
                QTest::mouseClick(link, Qt::LeftButton);
            } else {
                link->setFocus(Qt::TabFocusReason);
                QTest::keyClick(link, Qt::Key(key));
            }
            QCOMPARE(form.result(), int(QDialog::Accepted));
            QCOMPARE(form.Azimuth(), azimuth);
        }
    }

    void azimuthEscapeKeepsTheValue() {
        TSelectAzimuthForm form;
        form.SetAzimuth(12.5);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The picture is taken while the form is shown, before Escape closes it.
        SavePicture(form, "azimuth");
        QTest::keyClick(&form, Qt::Key_Escape);
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(form.Azimuth(), 12.5);
    }

    // A click inside an area sets its tilt; a click elsewhere on the drawing does nothing.
    void angleAreas_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("tilt");
        // Two rows probe opposite corners of the vertical area. The row at x 289 lies just left of
        // the corner at 291, so the area's left edge must fall between 289 and 291.
        QTest::newRow("vertical, top-left corner") << QPoint(291, 133) << true << 90;
        QTest::newRow("vertical, bottom-right corner") << QPoint(400, 167) << true << 90;
        QTest::newRow("horizontal") << QPoint(450, 272) << true << 0;
        QTest::newRow("beside the vertical area") << QPoint(289, 150) << false << -1;
        QTest::newRow("the drawing") << QPoint(100, 100) << false << -1;
    }
    void angleAreas() {
        QFETCH(QPoint, at);
        QFETCH(bool, accepted);
        QFETCH(int, tilt);
        TAnglesForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The rows use fixed form coordinates, so they only hit the intended areas at exactly 560
        // by 396.
        QCOMPARE(form.size(), QSize(560, 396));
        if (tilt == 0) { // start from 90 so that the horizontal area shows a change
            QTest::mouseClick(form.VerticalArea(), Qt::LeftButton);
            // The click on the vertical area accepts and hides the form, so it is shown again
            // before the click being tested.
            form.show();
        }
        // childAt finds the widget under the form point, and mapFrom turns the point into that
        // widget's coordinates so the click lands at the same spot.
        QWidget* target = form.childAt(at);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&form, at));
        // An accepted click closes the form, while a refused click leaves it open.
        QCOMPARE(form.isVisible(), !accepted);
        if (accepted)
            QCOMPARE(form.Tilt(), tilt);
        else
            QCOMPARE(form.Tilt(), 0);
    }

    // The focused area is picked by Return, keypad Enter or Space, as the azimuth picker's points are.
    void angleAreasByKeys_data() {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("key");
        for (const bool vertical : {true, false}) {
            const char* area = vertical ? "vertical" : "horizontal";
            QTest::addRow("%s, Return", area) << vertical << int(Qt::Key_Return);
            QTest::addRow("%s, keypad Enter", area) << vertical << int(Qt::Key_Enter);
            QTest::addRow("%s, Space", area) << vertical << int(Qt::Key_Space);
        }
    }
    void angleAreasByKeys() {
        QFETCH(bool, vertical);
        QFETCH(int, key);
        TAnglesForm form;
        form.show();
        // The test waits for the form to be active, not just exposed, because Tab and key presses
        // reach only a focused window.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QPushButton* area = vertical ? form.VerticalArea() : form.HorizontalArea();
        // Tab moves between the two areas until the wanted one has the focus.
        for (int i = 0; i < 2 && QApplication::focusWidget() != area; ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_Tab);
        // After at most two Tabs, the wanted area must hold the focus, or the key would go
        // elsewhere.
        QCOMPARE(QApplication::focusWidget(), area);
        // Keypad Enter carries the keypad modifier, as a real keypad key does. Return and Space
        // are sent without it.
        const Qt::KeyboardModifiers keypad = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(area, Qt::Key(key), keypad);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QVERIFY(!form.isVisible());
        QCOMPARE(form.Tilt(), vertical ? 90 : 0);
    }

    void anglePicture() {
        TAnglesForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The picture shows the form as first opened, and then Escape rejects it.
        SavePicture(form, "angles");
        QTest::keyClick(&form, Qt::Key_Escape);
        QCOMPARE(form.result(), int(QDialog::Rejected));
    }
};

// QTEST_MAIN supplies main, which builds the application and runs every slot. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
