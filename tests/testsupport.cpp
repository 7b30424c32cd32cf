#include "testsupport.h"

#include "Unit2.h"

#include <QDesktopServices>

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
