// The programs' own options, run as real processes in a terminal without a display: --help and
// --version print to stdout and end with status 0 before any window system is reached.
#include "tests/common/TestPaths.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>

namespace {

QString ProgramPath(const QString& name) {
    if (name == QLatin1String("quorvane")) return FromProgramFolder(QV_PROGRAM_PATH);
    if (name == QLatin1String("quorvane-cli")) return FromProgramFolder(QV_CLI_PATH);
    return FromProgramFolder(QV_QDB_PATH);
}

// The project version as the embedded version block gives it, in four parts.
QString FourPartVersion() {
    QString version = QStringLiteral(QV_PROJECT_VERSION);
    while (version.count(u'.') < 3)
        version += QStringLiteral(".0");
    return version;
}

} // namespace

class TestOptions : public QObject {
    Q_OBJECT
private slots:
    void answeredWithoutADisplay_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out"); // a pattern the whole of stdout matches
        QTest::addColumn<QString>("err"); // likewise stderr
        const QString version = QRegularExpression::escape(FourPartVersion());
        // The usage line, then the options among other lines.
        const QString usage =
            QStringLiteral("Usage: quorvane \\[OPTION\\] \\[PROJECT\\.qvx\\]\\n(.*\\n)*"
                           "  -h, --help .*\\n      --version .*\\n      --  .*\\n(.*\\n)*");
        QTest::newRow("quorvane --help") << "quorvane" << QStringList{"--help"} << 0 << usage << "";
        QTest::newRow("quorvane -h after a file")
            << "quorvane" << QStringList{"a.qvx", "-h"} << 0 << usage << "";
        QTest::newRow("quorvane --version")
            << "quorvane" << QStringList{"--version"} << 0 << "quorvane " + version + "\\n"
            << "";
        QTest::newRow("quorvane-cli --version")
            << "quorvane-cli" << QStringList{"--version"} << 0 << "quorvane-cli " + version + "\\n"
            << "";
        QTest::newRow("qdb --version") << "qdb" << QStringList{"--version"} << 0 << "qdb " + version + "\\n"
                                       << "";
        QTest::newRow("qdb --help") << "qdb" << QStringList{"--help"} << 0
                                    << "usage: qdb build SOURCE_FOLDER OUTPUT_FOLDER\\n(.*\\n)*"
                                    << "";
        // Anything else stays a usage error.
        QTest::newRow("qdb --version with more") << "qdb" << QStringList{"--version", "x"} << 2 << ""
                                                 << "usage: qdb (.*\\n)+";
    }
    void answeredWithoutADisplay() {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(name);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(ProgramPath(program), args);
        QVERIFY(p.waitForFinished(30000));
        const QString stdOut = QString::fromUtf8(p.readAllStandardOutput());
        const QString stdErr = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() == status, qPrintable(stdErr));
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(out)).match(stdOut).hasMatch(),
                 qPrintable(stdOut));
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(err)).match(stdErr).hasMatch(),
                 qPrintable(stdErr));
    }

    // An option the program does not know is refused on stderr, not opened as a project file.
    void unknownOptionRefused() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(ProgramPath("quorvane"), {"--verison"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 2);
        QCOMPARE(p.readAllStandardError(),
                 QByteArray("quorvane: unknown option '--verison'\nTry 'quorvane --help'.\n"));
        QVERIFY(p.readAllStandardOutput().isEmpty());
    }

    // A project named in bytes that are not UTF-8 would be read and saved under another name: the
    // program refuses it before it opens a window, as the command line does.
    void nameNotUtf8Refused() {
        QTemporaryDir dir;
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start("/bin/sh", {"-c", "exec \"$0\" \"$(printf '\\377\\376.qvx')\"", ProgramPath("quorvane")});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 2);
        QCOMPARE(p.readAllStandardError(),
                 QByteArray("quorvane: argument 1 is not valid UTF-8 text: a file of such a name is neither read "
                            "nor written\n"));
    }
};

QTEST_GUILESS_MAIN(TestOptions)
#include "tst_options.moc"
