/*
 * Drives the window with simulated clicks and key presses, and acts out what a user or another
 * program may do to a saved document. openWindow() and closeWindow() keep the global Form1 in step
 * with the window's life. perform() and userEdits() turn an action's name into such steps.
 */
#include "testsupport.h"

#include "Unit1.h"
#include "Unit2.h"
#include "radiogroup.h"
#include "updownspinner.h"

#include <QAbstractButton>
#include <QToolButton>
#include <QDesktopServices>
#include <QJsonArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

UrlRecorder::UrlRecorder(const QStringList &schemes)
    : m_schemes(schemes)
{
    // Qt calls the slot by this name, and the registration holds for the whole process until the
    // destructor undoes it.
    for (const QString &scheme : m_schemes)
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

UrlRecorder::~UrlRecorder()
{
    for (const QString &scheme : m_schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void UrlRecorder::open(const QUrl &url)
{
    urls.append(url);
}

void clearOrderTexts()
{
    calc::OrderSubject.clear();
    calc::OrderSummary.clear();
    calc::OrderCostLine.clear();
}

std::unique_ptr<TForm1> openWindow()
{
    clearOrderTexts();
    auto window = std::make_unique<TForm1>();
    // Form1 only borrows the window, which the caller owns. If activation fails, closeWindow()
    // empties both, so callers must check the result for null.
    Form1 = window.get();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        closeWindow(window);
    return window;
}

void closeWindow(std::unique_ptr<TForm1> &window)
{
    // Cleared first, so that Form1 does not point at a window being destroyed.
    Form1 = nullptr;
    window.reset();
}

void typeOver(QWidget *field, const QString &text)
{
    field->setFocus();
    // With everything selected, the first key replaces the old text: 57 typed over 24 leaves 57.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

QString lockFileOf(const QString &action, const QString &document)
{
    // The lock file each word processor keeps beside a document it has open.
    const QFileInfo info(document);
    // "quote.rtf" gives "~$ote.rtf" here and ".~lock.quote.rtf#" below.
    if (action == u"word lock")
        return info.dir().filePath(u"~$"_s + info.fileName().mid(2));
    if (action == u"libreoffice lock")
        return info.dir().filePath(u".~lock."_s + info.fileName() + u"#"_s);
    return {};
}

void userEdits(const QString &action, const QString &document, const QString &beside)
{
    // A failed check leaves only the lambda: the test is marked as failed, but userEdits() goes
    // on.
    const auto writeFile = [](const QString &path, const QByteArray &content) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(content), content.size());
    };
    if (action == u"beside") {
        writeFile(beside, "the user's offer");
    } else if (action == u"over" || action == u"same size") {
        // Another program's save: it makes the read-only document writable first.
        QFile::setPermissions(document, QFile::permissions(document) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
        QFile file(document);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray content = file.readAll();
        file.close();
        // "same size" flips one bit of the middle byte, such as "a" to "A", so the content differs
        // while the length does not. This needs a document that is not empty.
        if (action == u"over")
            content.append("the user's changes");
        else
            content[content.size() / 2] = char(content[content.size() / 2] ^ 0x20);
        writeFile(document, content);
    } else if (action == u"delete") {
        QFile::setPermissions(document, QFile::permissions(document) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
        QVERIFY(QFile::remove(document));
    } else if (action == u"libreoffice lock" || action == u"word lock") {
        writeFile(lockFileOf(action, document), "held");
    }
}

void choose(RadioGroup *group, int item)
{
    QAbstractButton *button = group->item(item);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// The first element names the kind and the rest are its arguments: ["set", "sheets", "57"] types
// 57 into the sheets field. The value must be a JSON string, since toString() turns a number into
// an empty text. A kind not named here clicks the calculate button.
void perform(TForm1 *window, const QJsonArray &action)
{
    const QString kind = action[0].toString();
    if (kind == u"choose") {
        choose(window->findChild<RadioGroup *>(action[1].toString()), action[2].toInt());
    } else if (kind == u"spin") {
        QTest::mouseClick(action[1].toString() == u"up" ? window->UpDownJournaMassPage->upButton()
                                                         : window->UpDownJournaMassPage->downButton(),
                          Qt::LeftButton);
    } else if (kind == u"set") {
        typeOver(action[1].toString() == u"sheets" ? window->EditJournalMassPage : window->EditJournalMass,
                 action[2].toString());
    } else {
        QTest::mouseClick(window->ButtonJournalCalc, Qt::LeftButton);
    }
}
