#include "testsupport.h"

#include "Unit1.h"
#include "Unit2.h"

#include <QDesktopServices>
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
