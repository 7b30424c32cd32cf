// Ended from outside (a logout, a shutdown, kill), the program ends as if its window had been
// closed: exit code 0 and the quote's temporary folder gone. The program runs as a child
// process of this test (started with --session), with a temporary folder of its own.
#include "Unit1.h"
#include "application.h"
#include "testsupport.h"

#include <QApplication>
#include <QDirIterator>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

class TestTermination : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signalEndsLikeClosing_data();
    void signalEndsLikeClosing();
};

namespace {

// Runs in the child: calculates, hands the quote to the word processor (recorded, not opened),
// optionally opens the print preview, says where the quote went, and waits for the user.
int runSession(int argc, char **argv, bool withPreview)
{
    QApplication app(argc, argv);
    prepareApplication(app);
    UrlRecorder recorder{{u"file"_s}};
    TForm1 window;
    QTimer::singleShot(0, &window, [&] {
        QTest::mouseClick(window.ButtonJournalCalc, Qt::LeftButton);
        QTest::mouseClick(window.LabelDescription, Qt::LeftButton);
        if (withPreview)
            QTest::mouseClick(window.ButtonPrint, Qt::LeftButton);
        const QString quote = recorder.urls.isEmpty() ? QString() : recorder.urls.first().toLocalFile();
        std::printf("%s\n", quote.toUtf8().constData());
        std::fflush(stdout);
    });
    return runMainWindow(app, window);
}

QStringList entriesIn(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(it.next());
    return found;
}

} // namespace

void TestTermination::signalEndsLikeClosing_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("withPreview");
    QTest::newRow("SIGTERM, as at shutdown") << int(SIGTERM) << false;
    QTest::newRow("SIGINT, as Ctrl+C in a terminal") << int(SIGINT) << false;
    QTest::newRow("SIGHUP, as when the terminal closes") << int(SIGHUP) << false;
    QTest::newRow("SIGTERM while the print preview is open") << int(SIGTERM) << true;
}

void TestTermination::signalEndsLikeClosing()
{
    QFETCH(int, signal);
    QFETCH(bool, withPreview);
    QTemporaryDir temporary;
    QTemporaryDir runtime; // Qt's own, apart from the program's temporary files
    QVERIFY(temporary.isValid() && runtime.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"TMPDIR"_s, temporary.path());
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);

    QProcess session;
    session.setProcessEnvironment(environment);
    session.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    session.start(QCoreApplication::applicationFilePath(), {withPreview ? u"--session-preview"_s : u"--session"_s});
    QVERIFY(session.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(session.canReadLine() || session.state() == QProcess::NotRunning, 30000);
    const QString quote = QString::fromUtf8(session.readLine()).trimmed();
    QVERIFY2(quote.startsWith(temporary.path() + u'/'), qPrintable(u"quote at: "_s + quote));
    QVERIFY(QFileInfo::exists(quote));

    QCOMPARE(::kill(pid_t(session.processId()), signal), 0);
    QVERIFY(session.waitForFinished(30000));
    QCOMPARE(session.exitStatus(), QProcess::NormalExit);
    QCOMPARE(session.exitCode(), 0);
    const QStringList left = entriesIn(temporary.path());
    QVERIFY2(left.isEmpty(), qPrintable(u"left behind: "_s + left.join(u", "_s)));
}

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--session") == 0)
        return runSession(argc, argv, false);
    if (argc > 1 && qstrcmp(argv[1], "--session-preview") == 0)
        return runSession(argc, argv, true);
    QCoreApplication app(argc, argv);
    TestTermination test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_termination.moc"
