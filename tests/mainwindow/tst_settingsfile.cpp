// A settings file that is not a regular file: the program starts at once, says so once in a message,
// runs with its settings in memory, and leaves the file as it found it at close.
#include "app/Main.h"
#include "storage/Settings.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

// Answers the next message box with Return, once it shows, keeping its text.
static void AnswerNextMessage(QStringList& messages) {
    QTimer::singleShot(0, [&messages] {
        QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        messages << box->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
}

class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    void outOfRangeSettingsFallBack();
    void lastJobComesBack();
    void fifoSettingsFileIsSaidOnce() {
        const QString path = TSettingsStore().FileName();
        QFile::remove(path);
        QDir().mkpath(QFileInfo(path).path());
        const QByteArray fifo = QFile::encodeName(path);
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        // Should a reader block on the FIFO, a writer opens and closes it after a while, so that the
        // test fails on what it checks instead of hanging.
        std::thread([fifo] {
            ::sleep(5);
            const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }).detach();

        QStringList messages;
        {
            TMainForm form;
            AnswerNextMessage(messages);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            QTRY_COMPARE(messages.size(), 1);
            QVERIFY2(messages[0].contains(path) && messages[0].contains("not a regular file"),
                     qPrintable(messages[0]));
            form.close();
        }
        QTest::qWait(100);
        QCOMPARE(messages.size(), 1); // said once, not again at close
        struct stat info {};
        QCOMPARE(::lstat(fifo.constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
        QFile::remove(path);
    }
};


// Values of the "Settings" section that no input may hold fall back to their start values, and the user
// is told once; they are neither shown nor written back.
void TestSettingsFile::outOfRangeSettingsFallBack() {
    QFile::remove(TSettingsStore().FileName());
    {
        TSettingsStore store(QStringLiteral("Settings"));
        store.WriteFloat("Latitude", 100);
        store.WriteFloat("DayNumber", -5000);
        store.WriteFloat("TimeZone", 1.7e308);
        store.WriteFloat("Longitude", 18.5);
        store.Flush();
    }
    QStringList messages;
    AnswerNextMessage(messages);
    {
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE(messages.size(), 1);
        for (const char* named : {"Latitude 100", "DayNumber -5000", "TimeZone 1.7e+308"})
            QVERIFY2(messages[0].contains(named), qPrintable(messages[0]));
        const TInputSet start;
        QCOMPARE(form.Document().Latitude(), start.Latitude);
        QCOMPARE(form.Document().DayNumber(), start.DayNumber);
        QCOMPARE(form.Document().TimeZone(), start.TimeZone);
        QCOMPARE(form.Document().Longitude(), 18.5);
        QCOMPARE(form.StatusText(), QString("Solved..."));
        form.close();
    }
    QTest::qWait(100);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(TSettingsStore(QStringLiteral("Settings")).ReadFloat("Latitude", 0), TInputSet().Latitude);
}

// With no project named, the next start restores the whole job of the last run: the place picked, its
// design temperatures, the ambient profile and where it came from, the colour.
void TestSettingsFile::lastJobComesBack() {
    QFile::remove(TSettingsStore().FileName());
    TProfile24 ambient{};
    {
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TCalcDocument& doc = form.Document();
        doc.PickLocation("Polokwane, Limpopo", 1230, -23.9, 29.45, 30, 33, 14);
        doc.AutoAmbient();
        doc.SetSurfaceColour(scDark);
        ambient = doc.AmbientProfile();
        form.close();
    }
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const TCalcDocument& doc = form.Document();
    QCOMPARE(doc.SiteName(), QString("Polokwane, Limpopo"));
    QCOMPARE(doc.DesignMaxTemp(), 33.0);
    QVERIFY(doc.AmbientProfile() == ambient);
    QCOMPARE(doc.AmbientSource().Origin, aoAuto);
    QCOMPARE(doc.SurfaceColour(), scDark);
    QVERIFY(!form.isWindowModified());
    form.close();
}

QTEST_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
