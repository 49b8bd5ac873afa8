// Faults a user met in the main window: the results state lost on a hover, the caption, Open of a
// name typed without its extension, the Local page's double clicks and Angles row clicks, the
// window-shading text broken inside numbers or left showing other inputs' fractions, a refused entry
// that greyed the results, and Return on the pages' links and time box.
#include "../common/ModalAnswer.h"
#include "app/Main.h"
#include "app/ProjectFile.h"
#include "controls/ProfileText.h"
#include "controls/TxGrids.h"
#include "controls/TxNumText.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

class TestFaults : public QObject {
    Q_OBJECT

    static bool Show(TMainForm& form) {
        form.show();
        form.activateWindow();
        return QTest::qWaitForWindowActive(&form);
    }

    // The property list's value cell of `row` current, its editor closed.
    static void GoToRow(TMainForm& form, int row) {
        form.Grid()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form.Grid(), Qt::Key_PageUp);
        for (int r = 1; r < row; ++r)
            QTest::keyClick(form.Grid(), Qt::Key_Down);
    }

    // Shown in the colour of text out of date.
    static bool Greyed(const QWidget* control) {
        return control->palette().color(QPalette::Active, QPalette::Text) ==
               QApplication::palette(control).color(QPalette::Disabled, QPalette::Text);
    }

    static QString Fractions(const TCalcDocument& doc) {
        return ProfileText(doc.SunlitFractions(), QStringLiteral("%0.2f"));
    }

private slots:

    void captionIsExact() {
        TMainForm form;
        QCOMPARE(form.windowTitle(), QString("Quorvane - Version " QUORVANE_VERSION));
    }

    // A hint shown while the pointer passes a tool button or menu item, then cleared, must not take the
    // results state with it.
    void statusSurvivesHints() {
        TMainForm form;
        QVERIFY(Show(form));
        for (const QString& status : {QString("Solved..."), QString("Results are out of date...")}) {
            form.Document().SetSolved(status == "Solved...");
            auto* button = form.findChild<QToolBar*>("ToolBar")->findChildren<QToolButton*>().value(1);
            QVERIFY(button);
            for (const QString& tip : {QString("Load"), QString()}) {
                QStatusTipEvent event(tip);
                QApplication::sendEvent(button, &event);
                QCOMPARE(form.StatusText(), status);
            }
        }
    }

    // "projA" typed in the Open dialog opens projA.qvx.
    void openAddsTheExtension() {
        QTemporaryDir dir;
        TInputSet inputs;
        inputs.Latitude = 51.5;
        inputs.Longitude = -0.12;
        QVERIFY(SaveProjectFile(dir.filePath("projA.qvx"), inputs, {}));
        TMainForm form;
        QVERIFY(Show(form));
        form.Document().SetFileName(dir.filePath("Noname.qvx"));
        form.activateWindow();
        QVERIFY(!AnswerFileDialog([&] { QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier); }, "projA")
                     .isEmpty());
        QCOMPARE(form.Document().Latitude(), 51.5);
        QCOMPARE(form.Document().FileName(), dir.filePath("projA.qvx"));
        QCOMPARE(form.StatusText(), QString("Results are out of date..."));
    }

    // Double clicks on sunrise and sunset fill the time box; a click on an Angles row takes its hour
    // and updates the local angles.
    void localPageClicks() {
        TMainForm form;
        QVERIFY(Show(form));
        form.Pages()->setCurrentIndex(pgLocal);
        QList<QLineEdit*> fields;
        for (QLineEdit* e : form.Pages()->widget(pgLocal)->findChildren<QLineEdit*>())
            if (e->isReadOnly()) fields << e;
        QVERIFY(fields.size() >= 2);
        QLineEdit* sunrise = fields[0];
        QLineEdit* sunset = fields[1];
        QLineEdit* time = nullptr;
        for (QLineEdit* e : form.Pages()->widget(pgLocal)->findChildren<QLineEdit*>())
            if (!e->isReadOnly()) time = e;
        QVERIFY(time);
        QTest::mouseDClick(sunrise, Qt::LeftButton);
        QCOMPARE(time->text(), FormatFloat("%0.6g", form.Document().Sunrise()));
        QTest::mouseDClick(sunset, Qt::LeftButton);
        QCOMPARE(time->text(), FormatFloat("%0.6g", form.Document().Sunset()));

        form.Pages()->setCurrentIndex(pgAngles);
        QTreeWidget* list = form.AnglesList();
        QTreeWidgetItem* row = list->topLevelItem(7); // 13:00
        QCOMPARE(row->text(0), QString(" 13"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
        form.Pages()->setCurrentIndex(pgLocal); // a page out of sight shows the change when it shows
        QCOMPARE(time->text(), QString("13"));
        QCOMPARE(form.Document().LocalLines().value(0), QString("Clock Time = 13:00:00 h:m:s"));
    }

    // The 24 fractions wrap only after a comma, and a copy of the box's text is the plain line.
    void windowShadingTextKeepsNumbersWhole() {
        TMainForm form;
        form.resize(520, 450);
        QVERIFY(Show(form));
        form.Pages()->setCurrentIndex(pgWindow);
        form.GenerateButtonClick();
        auto* memo = form.findChild<QPlainTextEdit*>("AreaFactorMemo");
        QVERIFY(memo);
        QTest::qWait(20);
        const QTextBlock block = memo->document()->firstBlock();
        QTextLayout* layout = block.layout();
        QVERIFY(layout->lineCount() > 1); // the box is too narrow for one line here
        const QString text = block.text();
        for (int i = 1; i < layout->lineCount(); ++i) {
            const int start = layout->lineAt(i).textStart();
            QVERIFY2(text.left(start).remove(QChar(0x200B)).endsWith(','), qPrintable(text.mid(start, 6)));
        }
        memo->setFocus();
        memo->selectAll();
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), form.Document().AreaFactorText());
    }
    // The Window page's fractions are those of the inputs solved: a change of day or glass greys them
    // (the day the other pages too), F9 shows the new ones, and Edit > Copy copies what the box shows.
    void windowFractionsFollowTheInputs_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("othersGreyed");
        QTest::newRow("day typed") << "day" << true;
        QTest::newRow("recess depth typed") << "depth" << false;
    }
    void windowFractionsFollowTheInputs() {
        QFETCH(QString, change);
        QFETCH(bool, othersGreyed);
        TMainForm form;
        form.Document().SetDayNumber(355); // the sun reaches the start surface's glass at this time of year
        QVERIFY(form.Document().Solve());
        form.resize(900, 600);
        QVERIFY(Show(form));
        form.Pages()->setCurrentIndex(pgWindow);
        auto* memo = form.findChild<QPlainTextEdit*>("AreaFactorMemo");
        QVERIFY(memo);
        const QString before = Fractions(form.Document());
        QCOMPARE(memo->toPlainText().remove(QChar(0x200B)), before);
        QVERIFY(!Greyed(memo));
        if (change == "day") {
            GoToRow(form, 7);
            QTest::keyClick(form.Grid(), Qt::Key_F2);
            QLineEdit* editor = form.Grid()->InplaceEditor();
            editor->selectAll();
            QTest::keyClicks(editor, "300");
            QTest::keyClick(editor, Qt::Key_Return);
        } else {
            auto* depth = form.findChild<QLineEdit*>("GlassDepthEdit");
            depth->setFocus(Qt::TabFocusReason);
            QTest::keyClick(depth, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(depth, "0.6");
            QTest::keyClick(depth, Qt::Key_Return);
        }
        QVERIFY(Fractions(form.Document()) != before);
        QCOMPARE(memo->toPlainText().remove(QChar(0x200B)), before);
        QVERIFY(Greyed(memo));
        QCOMPARE(Greyed(form.AnglesList()), othersGreyed);

        QTest::keyClick(&form, Qt::Key_F9);
        QVERIFY(!Greyed(memo));
        const QString after = memo->toPlainText().remove(QChar(0x200B));
        QCOMPARE(after, Fractions(form.Document()));
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&form, Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_C);
        QCOMPARE(QGuiApplication::clipboard()->text(), after);
    }

    // An entry refused, or one that gives the value the list already holds, changes nothing: the
    // results stay solved. Latitude: Return opens the cell, Delete empties it, Return commits.
    void entryThatChangesNothingKeepsTheResults_data() {
        QTest::addColumn<bool>("emptied");
        QTest::newRow("emptied, refused") << true;
        QTest::newRow("the same value") << false;
    }
    void entryThatChangesNothingKeepsTheResults() {
        QFETCH(bool, emptied);
        TMainForm form;
        QVERIFY(Show(form));
        GoToRow(form, 2);
        QTest::keyClick(form.Grid(), Qt::Key_Return);
        QLineEdit* editor = form.Grid()->InplaceEditor();
        QVERIFY(editor && editor->isVisible());
        if (emptied) {
            editor->selectAll();
            QTest::keyClick(editor, Qt::Key_Delete);
        }
        const TAnsweredMessage seen = AnswerMessage([&] { QTest::keyClick(editor, Qt::Key_Return); }, 300);
        QCOMPARE(seen.Answered, emptied);
        QTest::qWait(50);
        QCOMPARE(form.Grid()->Cells(1, 2), QString("-26.13"));
        QCOMPARE(form.StatusText(), QString("Solved..."));
        QVERIFY(!Greyed(form.AnglesList()));
    }

    // Return and keypad Enter do on the pages' links and the Local page's time box what a dialog's
    // default button does: the Local page's angles for the typed time, the Window page's fractions.
    void returnRunsTheLinks_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("key");
        QTest::newRow("time box, Return") << "time" << int(Qt::Key_Return);
        QTest::newRow("time box, Enter") << "time" << int(Qt::Key_Enter);
        QTest::newRow("Update Local Angles, Return") << "Update Local Angles" << int(Qt::Key_Return);
        QTest::newRow("Update Local Angles, Enter") << "Update Local Angles" << int(Qt::Key_Enter);
        QTest::newRow("Sunlit Area Fraction, Return") << "Sunlit Area Fraction (vertical glass)"
                                                      << int(Qt::Key_Return);
    }
    void returnRunsTheLinks() {
        QFETCH(QString, target);
        QFETCH(int, key);
        TMainForm form;
        QVERIFY(Show(form));
        const Qt::KeyboardModifiers keypad = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        if (target.startsWith("Sunlit")) {
            form.Pages()->setCurrentIndex(pgWindow);
            QGuiApplication::clipboard()->clear();
            QPushButton* link = nullptr;
            for (QPushButton* button : form.Pages()->currentWidget()->findChildren<QPushButton*>())
                if (button->text() == target) link = button;
            QVERIFY(link);
            link->setFocus(Qt::TabFocusReason);
            QTest::keyClick(link, Qt::Key(key), keypad);
            QCOMPARE(QGuiApplication::clipboard()->text(), Fractions(form.Document()));
            return;
        }
        form.Pages()->setCurrentIndex(pgLocal);
        QLineEdit* time = nullptr;
        for (QLineEdit* box : form.Pages()->currentWidget()->findChildren<QLineEdit*>())
            if (!box->isReadOnly()) time = box;
        QVERIFY(time);
        time->setFocus(Qt::TabFocusReason);
        time->selectAll();
        QTest::keyClicks(time, "15");
        QWidget* receiver = time;
        if (target != "time") {
            for (QPushButton* button : form.Pages()->currentWidget()->findChildren<QPushButton*>())
                if (button->text() == target) receiver = button;
            QVERIFY(receiver != time);
            receiver->setFocus(Qt::TabFocusReason);
        }
        QVERIFY(form.Document().LocalLines().value(0) != QString("Clock Time = 15:00:00 h:m:s"));
        QTest::keyClick(receiver, Qt::Key(key), keypad);
        QCOMPARE(form.Document().LocalLines().value(0), QString("Clock Time = 15:00:00 h:m:s"));
    }
};

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
