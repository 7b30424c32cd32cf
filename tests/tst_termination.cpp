// Ended from outside (a logout, a shutdown, kill), the program ends as if its window had been
// closed: exit code 0 and the quote's temporary files gone, but never a file of the user's
// (one saved beside the quote, or the quote saved over). The program runs as a child process
// of this test (started with --session), with a temporary folder of its own; a line "close" on
// its standard input closes its window as the user does.
#include "Unit1.h"
#include "application.h"
#include "testsupport.h"

#include <QApplication>
#include <QDirIterator>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>

#include <unistd.h>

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
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &window, [&] {
        char line[16] = {};
        if (::read(STDIN_FILENO, line, sizeof line - 1) > 0 && qstrncmp(line, "close", 5) == 0)
            window.close();
    });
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
    QTest::addColumn<int>("signal"); // 0: the window closed by the user
    QTest::addColumn<bool>("withPreview");
    QTest::addColumn<QString>("userAction"); // as userEdits() takes it
    QTest::newRow("SIGTERM, as at shutdown") << int(SIGTERM) << false << u"none"_s;
    QTest::newRow("SIGINT, as Ctrl+C in a terminal") << int(SIGINT) << false << u"none"_s;
    QTest::newRow("SIGHUP, as when the terminal closes") << int(SIGHUP) << false << u"none"_s;
    QTest::newRow("SIGTERM while the print preview is open") << int(SIGTERM) << true << u"none"_s;
    QTest::newRow("closed, nothing touched") << 0 << false << u"none"_s;
    QTest::newRow("closed, a file saved beside the quote") << 0 << false << u"beside"_s;
    QTest::newRow("closed, the quote saved over") << 0 << false << u"over"_s;
    QTest::newRow("SIGTERM, a file saved beside the quote") << int(SIGTERM) << false << u"beside"_s;
    QTest::newRow("SIGTERM, the quote saved over") << int(SIGTERM) << false << u"over"_s;
    QTest::newRow("SIGHUP, the quote saved over with as many bytes") << int(SIGHUP) << false << u"same size"_s;
    // Still open in the word processor: left to the system's cleaning of the temporary folder.
    QTest::newRow("closed, the quote open in LibreOffice") << 0 << false << u"libreoffice lock"_s;
    QTest::newRow("SIGTERM, the quote open in Word") << int(SIGTERM) << false << u"word lock"_s;
}

void TestTermination::signalEndsLikeClosing()
{
    QFETCH(int, signal);
    QFETCH(bool, withPreview);
    QFETCH(QString, userAction);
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

    // What the user's word processor left there, which must outlive the program.
    const QString folder = QFileInfo(quote).absolutePath();
    const QString beside = QDir(folder).filePath(u"КП для ООО Ромашка.odt"_s);
    userEdits(userAction, quote, beside);
    QStringList kept;
    if (userAction == u"beside")
        kept = QStringList{folder, beside};
    else if (userAction == u"over" || userAction == u"same size")
        kept = QStringList{folder, quote};
    else if (const QString lock = lockFileOf(userAction, quote); !lock.isEmpty())
        kept = QStringList{folder, quote, lock};

    if (signal == 0)
        QVERIFY(session.write("close\n") == 6);
    else
        QCOMPARE(::kill(pid_t(session.processId()), signal), 0);
    QVERIFY(session.waitForFinished(30000));
    QCOMPARE(session.exitStatus(), QProcess::NormalExit);
    QCOMPARE(session.exitCode(), 0);
    QStringList left = entriesIn(temporary.path());
    left.sort();
    kept.sort();
    QCOMPARE(left, kept);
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
