// scripts/install-deps.sh reinstall, as CI runs it when it ends: the packages a record names that are
// missing are installed again without what they recommend, and those that were marked automatically
// installed are so marked again. Run dry, so it prints the apt commands instead of changing the machine.
#include "tests/common/TestPaths.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestDeps : public QObject {
    Q_OBJECT
private slots:
    void reinstallWhatWasRemoved_data() {
        QTest::addColumn<QByteArray>("record"); // as install-deps.sh no-desktop RECORD writes it
        QTest::addColumn<QByteArray>("output");
        // bash is installed wherever this runs; the other names are no package at all.
        QTest::newRow("nothing removed") << QByteArray() << QByteArray();
        QTest::newRow("still installed") << QByteArray("bash manual\n") << QByteArray();
        QTest::newRow("missing, with marks")
            << QByteArray("qv-absent-tool manual\nqv-absent-lib auto\n\nbash auto\n")
            << QByteArray(
                   "Reinstalling what was removed: qv-absent-tool qv-absent-lib\n"
                   "Installing: qv-absent-tool qv-absent-lib\n"
                   "would run: apt-get update -q\n"
                   "would run: apt-get install -y -q --no-install-recommends qv-absent-tool qv-absent-lib\n"
                   "would run: apt-mark auto qv-absent-lib bash\n");
    }
    void reinstallWhatWasRemoved() {
        QFETCH(QByteArray, record);
        QFETCH(QByteArray, output);
        QTemporaryDir dir;
        QFile file(dir.filePath("removed"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(record);
        file.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("INSTALL_DEPS_DRY_RUN", "1");
        QProcess p;
        p.setProcessEnvironment(env);
        p.start("bash", {SourcePath("/scripts/install-deps.sh"), "reinstall", file.fileName()});
        QVERIFY(p.waitForFinished(60000));
        const QByteArray err = p.readAllStandardError();
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, err.constData());
        QCOMPARE(p.readAllStandardOutput(), output);
    }
};

QTEST_GUILESS_MAIN(TestDeps)
#include "tst_deps.moc"
