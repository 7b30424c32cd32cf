// The program keeps nothing between runs: with every folder the environment names for a
// program's files (HOME, the XDG folders, the temporary folder) pointed at one empty
// directory, and the user's other stores (on Windows, the AppData folders and the registry)
// watched, a whole session (calculating, opening every link, the
// e-mail order, the quote as a document and its print preview) leaves that directory empty.
// The session runs in a child process of this test, started with --session, so that the
// environment is in place before Qt reads it.
#include "Unit1.h"
#include "application.h"
#include "testplatform.h"
#include "testsupport.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDirIterator>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestNothingKept : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sessionLeavesNoFiles();
};

namespace {

// Runs in the child: a user's whole session. Returns the exit code.
int runSession(int argc, char **argv)
{
    QApplication app(argc, argv);
    prepareApplication(app);
    UrlRecorder recorder{{u"https"_s, u"http"_s, u"mailto"_s, u"file"_s}};
    int code = 0;
    {
        TForm1 window;
        Form1 = &window;
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return 3;
        QTest::mouseClick(window.ButtonJournalCalc, Qt::LeftButton);
        for (LinkLabel *link : {window.LabelPricelist, window.LabelZakaz, window.LabelVerkanta, window.LabelJournal,
                                window.LabelBlank, window.LabelUdostov, window.LabelLiteratura})
            QTest::mouseClick(link, Qt::LeftButton);
        QTest::mouseClick(window.LabelDescription, Qt::LeftButton);
        QTest::mouseClick(window.ButtonPrint, Qt::LeftButton);
        if (auto *preview = window.findChild<QPrintPreviewDialog *>())
            preview->close();
        QTest::qWait(50);
        code = recorder.urls.size() == 8 ? 0 : 4;
        window.close();
        Form1 = nullptr;
    }
    return code;
}

} // namespace

void TestNothingKept::sessionLeavesNoFiles()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    testplatform::redirectUserFolders(environment, home.path());
    const QStringList stateBefore = testplatform::keptState();
    // The session shows its window where this test was told to; headless when nothing says.
    if (!environment.contains(u"QT_QPA_PLATFORM"_s))
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);

    QProcess session;
    session.setProcessEnvironment(environment);
    session.setProcessChannelMode(QProcess::ForwardedChannels);
    session.start(QCoreApplication::applicationFilePath(), {u"--session"_s});
    QVERIFY(session.waitForFinished(120000));
    QCOMPARE(session.exitStatus(), QProcess::NormalExit);
    QCOMPARE(session.exitCode(), 0);

    QStringList left;
    QDirIterator it(home.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        left.append(it.next());
    QVERIFY2(left.isEmpty(), qPrintable(u"left behind: "_s + left.join(u", "_s)));
    QCOMPARE(testplatform::keptState(), stateBefore);
}

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--session") == 0)
        return runSession(argc, argv);
    QCoreApplication app(argc, argv);
    TestNothingKept test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_nothingkept.moc"
