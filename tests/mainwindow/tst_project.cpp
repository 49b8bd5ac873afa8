// A saved job is the whole job: saved from the window by keys, opened again in a window started afresh,
// every page gives what it gave before, and the command line given the same file gives the same texts,
// tables, peaks, working and design report. Unsaved changes of a named project are never lost silently.
#include "app/CalcDetails.h"
#include "app/DesignReport.h"
#include "app/Main.h"
#include "app/InputSettings.h"
#include "app/ResultPages.h"
#include "report/ReportExport.h"
#include "report/TxStdReport.h"
#include "storage/SafeFile.h"
#include "tests/common/ModalAnswer.h"
#include "tests/common/TestPaths.h"
#include "tools/quorvane-cli/CliCsv.h"

#include <QClipboard>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct TRun {
    int Status = -1;
    QString Out, Err;
};

TRun RunCli(const QStringList& args) {
    QProcess p;
    p.start(FromProgramFolder(QV_CLI_PATH), args);
    TRun run;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return run;
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QString PdfText(const QString& pdf) {
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    text.waitForFinished();
    return QString::fromUtf8(text.readAllStandardOutput());
}

struct Window {
    TMainForm form;
    Window() {
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }
    TCalcDocument& Doc() { return form.Document(); }
    // Back to the window after a dialog, as a user's next key goes there.
    void Activate() {
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }
    // What Edit > Copy (Ctrl+C) puts on the clipboard with each page in front, but the Plot's picture.
    QMap<TResultPage, QString> CopiedPages() {
        Activate();
        QMap<TResultPage, QString> texts;
        for (int i = 0; i < ResultPageTable().size(); ++i) {
            const TResultPage page = ResultPageTable()[i].Page;
            if (page == pgPlot) continue;
            form.Pages()->setCurrentIndex(i);
            QGuiApplication::clipboard()->clear();
            QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier);
            texts[page] = QGuiApplication::clipboard()->text();
        }
        return texts;
    }
};

// A report's words in their order: the layout's spacing depends on the fonts of the process that drew it.
QStringList Words(const QString& text) {
    return text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
}

// The design report of a document as the preview makes it, as its text.
QString DesignReportText(TCalcDocument& doc, const QString& folder) {
    TPageEngine engine;
    TStdReport report(engine);
    BeginDesignReport(report, doc, false, folder + "/");
    const QString pdf = folder + "/window.pdf";
    QString error;
    if (!ExportReportPdf(engine, pdf, nullptr, {engine.DocumentTitle, "Quorvane", engine.DocumentAuthor,
                                                engine.DocumentSubject},
                         &error))
        return error;
    return PdfText(pdf);
}

// A job with something of everything a project holds: a picked place, an edited ambient profile, a
// dark surface, glass that is not the start glass, the precise sun position and project details.
void MakeJob(TCalcDocument& doc) {
    doc.PickLocation("Johannesburg, Gauteng", 1694, -26.1299991608, 28.2299995422, 30, 29.6000003815,
                     13.3999996185, "Gauteng", "South Africa");
    doc.AutoAmbient();
    TProfile24 ambient = doc.AmbientProfile();
    ambient[15] = 31.25;
    doc.SetAmbientProfile(ambient);
    doc.SetSurfaceColour(scDark);
    doc.SetAzimuth(90);
    doc.SetSlope(90);
    doc.SetDayNumber(355);
    doc.SetGlassHeight(1.8);
    doc.SetGlassWidth(1.2);
    doc.SetGlassDepth(0.3);
    doc.SetSunMethod(smPrecise);
    doc.SetSunYear(2026);
    TProjectInfo info;
    info.Title = "Parktown West Facade";
    info.Designer = "A. Designer";
    doc.SetProjectInfo(info);
}

const QStringList TablePages{"angles", "solar", "solair", "local", "window"};
const QList<TResultPage> TablePageIds{pgAngles, pgSolar, pgSolAir, pgLocal, pgWindow};

} // namespace

class TestProject : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QGuiApplication::setApplicationDisplayName("Quorvane"); } // as the program
    void savedJobOpensWholeInTheWindowAndOnTheCommandLine() {
        QTemporaryDir dir;
        const QString path = dir.filePath("jhb_west.qvx");
        QMap<TResultPage, QString> saved;
        QString savedReport;
        {
            Window w;
            MakeJob(w.Doc());
            w.Doc().SetFileName(dir.filePath("Noname.qvx"));
            const auto saveAs = [&] { QTest::keyClick(&w.form, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); };
            QVERIFY(!AnswerFileDialog(saveAs, "jhb_west.qvx").isEmpty());
            QVERIFY(QFile::exists(path));
            QCOMPARE(w.form.PlaceText(), QString("Johannesburg, Gauteng  |  jhb_west.qvx"));
            saved = w.CopiedPages();
            savedReport = DesignReportText(w.Doc(), dir.path());
            // Saved, so quitting asks nothing.
            w.Activate();
            QTest::keyClick(&w.form, Qt::Key_Q, Qt::ControlModifier);
            QVERIFY(!QApplication::activeModalWidget());
            QVERIFY(!w.form.isVisible());
        }

        // The program started again: its settings are the last run's, and the project brings its own.
        Window w;
        const auto open = [&] { QTest::keyClick(&w.form, Qt::Key_O, Qt::ControlModifier); };
        w.Doc().SetFileName(dir.filePath("Noname.qvx"));
        QVERIFY(!AnswerFileDialog(open, "jhb_west.qvx").isEmpty());
        QVERIFY(w.form.windowTitle().startsWith("jhb_west.qvx[*] - Quorvane - Version "));
        QVERIFY(!w.form.isWindowModified());
        QCOMPARE(w.Doc().SiteName(), QString("Johannesburg, Gauteng"));
        QVERIFY(w.Doc().AmbientSourceText().startsWith("typed or edited"));
        const QMap<TResultPage, QString> opened = w.CopiedPages();
        for (TResultPage page : TablePageIds) QCOMPARE(opened[page], saved[page]);
        QCOMPARE(DesignReportText(w.Doc(), dir.path()), savedReport);
        QVERIFY(savedReport.contains("Johannesburg, Gauteng"));

        // The command line reads the same job from the file.
        const QStringList file{"--file", path};
        for (int i = 0; i < TablePages.size(); ++i) {
            const TRun run = RunCli(file + QStringList{"--table", TablePages[i]});
            QCOMPARE(run.Status, 0);
            QString expected = opened[TablePageIds[i]];
            if (!expected.endsWith('\n')) expected += "\r\n";
            QCOMPARE(run.Out, expected);
        }
        QVERIFY(w.Doc().EnsureSolved());
        QCOMPARE(RunCli(file + QStringList{"--csv", "--csv-meta"}).Out, DayCsv(w.Doc(), true));
        QCOMPARE(RunCli(file + QStringList{"--peaks"}).Out, PeaksCsv(w.Doc()));
        QCOMPARE(RunCli(file + QStringList{"--explain", "12"}).Out, CalcDetailsText(w.Doc(), 12));
        const QString pdf = dir.filePath("cli.pdf");
        const TRun report =
            RunCli(file + QStringList{"--report", pdf, "--design-report", "--letterhead-folder", dir.path()});
        QCOMPARE(report.Status, 0);
        QCOMPARE(Words(PdfText(pdf)), Words(savedReport));

        // Options given beside the file override it.
        const TRun light = RunCli(file + QStringList{"--colour", "light", "--sun", "published", "--csv-meta"});
        QVERIFY(light.Out.contains("# sun_position=published\n"));
        QVERIFY(light.Out != DayCsv(w.Doc(), true));
    }

    // Save As over an existing file asks with the program's own question, the name shown as it is (the
    // file dialog's own question rendered a name of markup as rich text).
    void saveAsAsksPlainlyBeforeReplacing() {
        QTemporaryDir dir;
        const QString name = "<table><tr><td><b>old<img src=x>.qvx";
        QFile existing(dir.filePath(name));
        QVERIFY(existing.open(QIODevice::WriteOnly) && existing.write("x") == 1);
        existing.close();
        Window w;
        w.Doc().SetFileName(dir.filePath("Noname.qvx"));
        const auto saveAs = [&] { QTest::keyClick(&w.form, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); };
        const TAnsweredMessage asked = AnswerMessage([&] { AnswerFileDialog(saveAs, name); });
        QVERIFY(asked.Answered);
        QCOMPARE(asked.Format, Qt::PlainText);
        QCOMPARE(asked.Text, name + " already exists.\nDo you want to replace it?");
        // No (the default) went back to the dialog, which was then closed: the file is as it was.
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("x"));
    }

    // A save killed half-way left its temporary file beside the project: the next start removes it from
    // the folder of the last project, and leaves a running writer's file and every other file alone.
    void startClearsKilledSaves() {
        QTemporaryDir dir;
        WriteProjectFolder(dir.filePath("job.qvx"));
        QProcess ended; // a writer that has ended: its process id is free
        ended.start("sleep", {"0.1"});
        QVERIFY(ended.waitForStarted());
        const qint64 pid = ended.processId();
        QVERIFY(ended.waitForFinished());
        const QString stale = dir.filePath(QString(".job.qvx.quorvane-%1.tmp").arg(pid));
        const QString live = dir.filePath(OwnTempName("job.qvx"));
        for (const QString& path : {stale, live, dir.filePath("job.qvx")}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QFile::exists(stale));
        Window w;
        QVERIFY(!QFile::exists(stale));
        QVERIFY(QFile::exists(live));
        QVERIFY(QFile::exists(dir.filePath("job.qvx")));
    }

    // File > Recent Projects (Alt+F, T) lists the projects last read or written, newest first, by number;
    // one that is no longer there is said so and dropped.
    void recentProjectsByKeys() {
        QTemporaryDir dir;
        const QString a = dir.filePath("a.qvx"), b = dir.filePath("b.qvx");
        Window w;
        QVERIFY(w.Doc().SaveProject(a) && w.Doc().SaveProject(b));
        w.form.OpenProject(a);
        w.form.OpenProject(b);
        QCOMPARE(ReadRecentProjects().mid(0, 2), (QStringList{b, a}));
        const auto recent = [&](Qt::Key number) {
            w.Activate();
            QTest::keyClick(&w.form, Qt::Key_F, Qt::AltModifier);
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_T);
            QTRY_COMPARE(QApplication::activePopupWidget()->objectName(), QString("RecentProjects"));
            QTest::keyClick(QApplication::activePopupWidget(), number);
        };
        recent(Qt::Key_2);
        QCOMPARE(w.Doc().FileName(), a);
        QCOMPARE(ReadRecentProjects().mid(0, 2), (QStringList{a, b}));

        QVERIFY(QFile::remove(a));
        const TAnsweredMessage told = AnswerMessage([&] { recent(Qt::Key_1); });
        QVERIFY2(told.Text.contains(a) && told.Text.contains("removed from the recent projects"),
                 qPrintable(told.Text));
        QCOMPARE(w.Doc().FileName(), a); // nothing else was opened
        QVERIFY(!ReadRecentProjects().contains(a));
        QCOMPARE(ReadRecentProjects().first(), b);
    }

    // Quitting, Open and Reset with unsaved changes of a named project ask first: Cancel keeps
    // everything, Save writes the file, Discard goes on without it.
    void unsavedChangesAreAskedFor() {
        QTemporaryDir dir;
        const QString path = dir.filePath("ask.qvx");
        Window w;
        QVERIFY(w.Doc().SaveProject(path));
        w.form.OpenProject(path);
        QVERIFY(!w.form.isWindowModified());
        const TSurfaceColour other = w.Doc().SurfaceColour() == scDark ? scLight : scDark;
        w.Doc().SetSurfaceColour(other);
        QVERIFY(w.form.isWindowModified());

        const auto quit = [&] {
            w.Activate();
            QTest::keyClick(&w.form, Qt::Key_Q, Qt::ControlModifier);
        };
        const auto answer = [&](const std::function<void()>& act, Qt::Key key) {
            QString text;
            QTimer::singleShot(50, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) return;
                text = box->text();
                QTest::keyClick(box, key);
            });
            act();
            return text;
        };
        QCOMPARE(answer(quit, Qt::Key_Escape), QString("The project ask.qvx has unsaved changes.\n\nSave them?"));
        QVERIFY(w.form.isVisible());
        const double azimuth = w.Doc().Azimuth();
        QVERIFY(!answer([&] { w.form.ActionResetExecute(); }, Qt::Key_Escape).isEmpty());
        QCOMPARE(w.Doc().Azimuth(), azimuth); // Reset did not run

        QVERIFY(!answer(quit, Qt::Key_Return).isEmpty()); // Save is the default
        QVERIFY(!w.form.isVisible());
        TCalcDocument reread;
        QVERIFY(reread.LoadProject(path));
        QCOMPARE(reread.SurfaceColour(), other);
    }
};

QTEST_MAIN(TestProject)
#include "tst_project.moc"
