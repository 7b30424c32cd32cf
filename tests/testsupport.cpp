#include "testsupport.h"

#include "Unit1.h"
#include "Unit2.h"

#include <QDesktopServices>
#include <QFile>
#include <QTest>
#include <QWidget>

UrlRecorder::UrlRecorder(const QStringList &schemes)
    : m_schemes(schemes)
{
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
    Form1 = window.get();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        closeWindow(window);
    return window;
}

void closeWindow(std::unique_ptr<TForm1> &window)
{
    Form1 = nullptr;
    window.reset();
}

void typeOver(QWidget *field, const QString &text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

void userEdits(const QString &action, const QString &document, const QString &beside)
{
    const auto writeFile = [](const QString &path, const QByteArray &content) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(content), content.size());
    };
    if (action == u"beside") {
        writeFile(beside, "the user's offer");
    } else if (action == u"over" || action == u"same size") {
        QFile file(document);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray content = file.readAll();
        file.close();
        if (action == u"over")
            content.append("the user's changes");
        else
            content[content.size() / 2] = char(content[content.size() / 2] ^ 0x20);
        writeFile(document, content);
    } else if (action == u"delete") {
        QVERIFY(QFile::remove(document));
    }
}
